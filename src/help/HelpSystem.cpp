// The help entry points: the table of topics and keywords, and carrying a request out.
#include "HelpSystem.h"

#include <utility>

namespace rg {

// With HTML help only the instructions and the button help map to pages; About and
// BeforeMenuCommand yield an empty request (Kind::None), so under HTML help the About entry shows
// only the information form and nothing is closed before menu commands.
HelpRequest HelpRequestFor(HelpEntry entry, bool useHtmlHelp) {
    using Kind = HelpRequest::Kind;
    if (useHtmlHelp) {
        switch (entry) {
        case HelpEntry::Instructions:
            return {Kind::Topic, kHtmlHelpFile, "Übersicht.htm"};
        case HelpEntry::ButtonHelp:
            return {Kind::Topic, kHtmlHelpFile, "Erklärung.htm"};
        case HelpEntry::About:
        case HelpEntry::BeforeMenuCommand:
            return {};
        }
        return {};
    }
    // The old-style help opens each section by keyword, and BeforeMenuCommand becomes a Quit on
    // the old help file, closing its window before any menu command runs.
    switch (entry) {
    case HelpEntry::Instructions:
        return {Kind::Keyword, kOldHelpFile, "Menupunkte"};
    case HelpEntry::ButtonHelp:
        return {Kind::Keyword, kOldHelpFile, "Erklärung"};
    case HelpEntry::About:
        return {Kind::Keyword, kOldHelpFile, "Einführung"};
    case HelpEntry::BeforeMenuCommand:
        return {Kind::Quit, kOldHelpFile, ""};
    }
    return {};
}

// An empty version query counts as an old system, so the old-style help is chosen; the choice is
// made here once and never revisited.
HelpSystem::HelpSystem(const VersionQuery& version, HelpViewer& viewer, Dialogs& dialogs,
                       std::function<void()> showInformationForm)
    : useHtmlHelp_(version && UseHtmlHelp(version())), viewer_(viewer), dialogs_(dialogs),
      showInformationForm_(std::move(showInformationForm)) {}

void HelpSystem::ShowInstructions() {
    Run(HelpEntry::Instructions);
}

void HelpSystem::ShowButtonHelp() {
    Run(HelpEntry::ButtonHelp);
}

// The information form is modal and runs first, so the help for About (old-style help only) opens
// after the form has been closed.
void HelpSystem::ShowAbout() {
    if (showInformationForm_) showInformationForm_();
    Run(HelpEntry::About);
}

void HelpSystem::BeforeMenuCommand() {
    Run(HelpEntry::BeforeMenuCommand);
}

void HelpSystem::ShowHtmlHelpTopic(const std::string& helpFile, const std::string& topic) {
    if (!viewer_.DisplayTopic(helpFile, topic))
        dialogs_.MessageBox(MessageIcon::None, kHelpTopicError + helpFile, 1, "OK");
}

void HelpSystem::Run(HelpEntry entry) {
    const HelpRequest request = HelpRequestFor(entry, useHtmlHelp_);
    switch (request.kind) {
    case HelpRequest::Kind::Topic:
        ShowHtmlHelpTopic(request.helpFile, request.name);
        break;
    case HelpRequest::Kind::Keyword:
        viewer_.ShowKeyword(request.helpFile, request.name);
        break;
    case HelpRequest::Kind::Quit:
        viewer_.QuitHelp(request.helpFile);
        break;
    case HelpRequest::Kind::None:
        break;
    }
}

} // namespace rg
