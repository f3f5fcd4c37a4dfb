// The help decisions: which help system a version gets, what each entry point opens, the order of
// information form and help, and the message for a topic that cannot be shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HelpSystem.h"

namespace rg {
namespace {

// Records what the help system asks of the viewer, in one log shared with
// the information form; DisplayTopic fails for the topics in missing.
class RecordingViewer : public HelpViewer {
  public:
    // The log is held by reference, so the caller's vector must outlive the viewer; the help
    // system and the information form callback both append to it, which lets a test check the
    // order of their calls.
    explicit RecordingViewer(std::vector<std::string>& log) : log_(log) {}
    // The request is logged before the missing list is checked, so a topic that fails still shows
    // in the log; the answer is false only for an exact match with an entry of missing.
    bool DisplayTopic(const std::string& helpFile, const std::string& topic) override {
        log_.push_back("topic " + helpFile + " " + topic);
        for (const std::string& name : missing)
            if (name == topic) return false;
        return true;
    }
    void ShowKeyword(const std::string& helpFile, const std::string& keyword) override {
        log_.push_back("keyword " + helpFile + " " + keyword);
    }
    void QuitHelp(const std::string& helpFile) override { log_.push_back("quit " + helpFile); }

    // Topics that DisplayTopic reports as not shown; it is empty unless a test fills it, so by
    // default every topic succeeds.
    std::vector<std::string> missing;

  private:
    std::vector<std::string>& log_;
};

class RecordingDialogs : public Dialogs {
  public:
    struct Message {
        MessageIcon icon;
        std::string text;
        int defaultButton;
        std::string buttons;
    };
    // Each box is recorded and the answer is always 1, so the code under test carries on as if the
    // first button had been pressed.
    int MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                   const std::string& buttons) override {
        messages.push_back({icon, text, defaultButton, buttons});
        return 1;
    }
    // Always answers that no slot was chosen.
    std::optional<int> ChooseSlot(bool, int) override { return std::nullopt; }

    std::vector<Message> messages;
};

TEST(Help, HtmlHelpOnlyForTheNtFamilyFromMajorVersionSix) {
    struct Case {
        const char* name;
        std::uint32_t version;
        bool html;
    };
    // The cases cover the edges of the rule: an NT major version 5 with the highest minor still
    // gets old-style help, the old family never gets HTML help even with major 6, and zero counts
    // as no HTML help.
    for (const Case& k : {
             Case{"Windows 98 (4.10, old family)", 0xC0000A04u, false},
             Case{"Windows 2000 (NT 5.0)", 0x08930005u, false},
             Case{"Windows XP (NT 5.1)", 0x0A280105u, false},
             Case{"Windows Vista (NT 6.0)", 0x17700006u, true},
             Case{"Windows 8 (NT 6.2)", 0x23F00206u, true},
             Case{"NT 10.0", PackVersion(true, 10, 0, 19041), true},
             Case{"NT 5 with a high minor version", PackVersion(true, 5, 255, 0), false},
             Case{"old family claiming major 6", PackVersion(false, 6, 0, 0), false},
             Case{"NT major 255", PackVersion(true, 255, 0, 0), true},
             Case{"zero", 0u, false},
         }) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(UseHtmlHelp(k.version), k.html);
    }
    // The packing is the one the version query reports.
    EXPECT_EQ(PackVersion(true, 5, 1, 2600), 0x0A280105u);
    EXPECT_EQ(PackVersion(false, 4, 10, 0), 0x80000A04u);
}

TEST(Help, RequestOfEveryEntryPointForBothHelpSystems) {
    using Kind = HelpRequest::Kind;
    struct Case {
        HelpEntry entry;
        bool html;
        HelpRequest expected;
    };
    const std::string chm = "Rautengitter.chm";
    const std::string hlp = "Rautengitter.hlp";
    for (const Case& k : {
             Case{HelpEntry::Instructions, true, {Kind::Topic, chm, "Übersicht.htm"}},
             Case{HelpEntry::ButtonHelp, true, {Kind::Topic, chm, "Erklärung.htm"}},
             Case{HelpEntry::About, true, {}},
             Case{HelpEntry::BeforeMenuCommand, true, {}},
             Case{HelpEntry::Instructions, false, {Kind::Keyword, hlp, "Menupunkte"}},
             Case{HelpEntry::ButtonHelp, false, {Kind::Keyword, hlp, "Erklärung"}},
             Case{HelpEntry::About, false, {Kind::Keyword, hlp, "Einführung"}},
             Case{HelpEntry::BeforeMenuCommand, false, {Kind::Quit, hlp, ""}},
         }) {
        // Each entry and help system pair gets its own trace number, for example an entry whose
        // value is 1 traces as 3 when html is true and as 2 when it is false.
        SCOPED_TRACE(static_cast<int>(k.entry) * 2 + k.html);
        EXPECT_EQ(HelpRequestFor(k.entry, k.html), k.expected);
    }
}

// Runs every entry point once and returns the log of viewer calls and
// information forms.
std::vector<std::string> RunEntryPoints(std::uint32_t version, RecordingDialogs& dialogs) {
    std::vector<std::string> log;
    RecordingViewer viewer(log);
    // The form callback writes into the same log as the viewer, so the log shows whether the form
    // comes before or after the help call.
    HelpSystem help([version] { return version; }, viewer, dialogs,
                    [&log] { log.push_back("information form"); });
    // BeforeMenuCommand runs before each entry point, so the log shows whether it closes the help:
    // with old-style help it logs a quit each time, with HTML help it logs nothing.
    help.BeforeMenuCommand();
    help.ShowInstructions();
    help.BeforeMenuCommand();
    help.ShowButtonHelp();
    help.BeforeMenuCommand();
    help.ShowAbout();
    return log;
}

TEST(Help, HtmlHelpShowsTopicsAndTheFormWithoutHelp) {
    RecordingDialogs dialogs;
    // NT 6.1 gets HTML help; About logs only the information form, because HTML help has no
    // request for it.
    EXPECT_EQ(
        RunEntryPoints(PackVersion(true, 6, 1, 7601), dialogs),
        (std::vector<std::string>{"topic Rautengitter.chm Übersicht.htm",
                                  "topic Rautengitter.chm Erklärung.htm", "information form"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Help, OldStyleHelpOpensKeywordsClosesBeforeCommandsAndFollowsTheForm) {
    RecordingDialogs dialogs;
    // NT 5.1 gets old-style help; About logs the form first and only then the Einführung keyword.
    EXPECT_EQ(
        RunEntryPoints(PackVersion(true, 5, 1, 2600), dialogs),
        (std::vector<std::string>{"quit Rautengitter.hlp", "keyword Rautengitter.hlp Menupunkte",
                                  "quit Rautengitter.hlp", "keyword Rautengitter.hlp Erklärung",
                                  "quit Rautengitter.hlp", "information form",
                                  "keyword Rautengitter.hlp Einführung"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Help, SystemIsChosenOnceWhenTheHelpIsMade) {
    std::vector<std::string> log;
    RecordingViewer viewer(log);
    RecordingDialogs dialogs;
    int queries = 0;
    std::uint32_t version = PackVersion(true, 6, 0, 6000);
    // The counter shows how often the version is queried; the expected count of 1 after later
    // calls means the system is chosen only when the help is made.
    HelpSystem help(
        [&] {
            ++queries;
            return version;
        },
        viewer, dialogs, {});
    // Changing the version to NT 5.0 after construction must not switch to old-style help, so the
    // log still holds the HTML topic.
    version = PackVersion(true, 5, 0, 2195);
    help.ShowInstructions();
    // Under HTML help this adds nothing to the log.
    help.BeforeMenuCommand();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(help.UsesHtmlHelp());
    EXPECT_EQ(log, (std::vector<std::string>{"topic Rautengitter.chm Übersicht.htm"}));
}

TEST(Help, TopicThatCannotBeShownGivesTheErrorBoxWithOk) {
    std::vector<std::string> log;
    RecordingViewer viewer(log);
    // Only the button help topic fails, so ShowInstructions shows no message and ShowButtonHelp
    // shows exactly one.
    viewer.missing = {"Erklärung.htm"};
    RecordingDialogs dialogs;
    HelpSystem help([] { return PackVersion(true, 6, 0, 6000); }, viewer, dialogs, {});
    help.ShowInstructions();
    EXPECT_TRUE(dialogs.messages.empty());
    help.ShowButtonHelp();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Error while trying to display a topic of Rautengitter.chm");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.messages[0].buttons, "OK");
    EXPECT_EQ(dialogs.messages[0].defaultButton, 1);
    // The message names the help file the topic was asked of.
    help.ShowHtmlHelpTopic("Andere.chm", "Erklärung.htm");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Error while trying to display a topic of Andere.chm");
}

} // namespace
} // namespace rg
