// Which help file the game uses, which topic or keyword each help entry point opens, and the
// error message when a topic cannot be shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Dialogs.h"

namespace rg {

// The two help files: compiled HTML help and the old-style keyword help.
inline constexpr const char* kHtmlHelpFile = "Rautengitter.chm";
inline constexpr const char* kOldHelpFile = "Rautengitter.hlp";
// Shown, followed by the help file name, when a topic cannot be displayed.
inline constexpr const char* kHelpTopicError = "Error while trying to display a topic of ";

// Returns the packed version number of the system: the major version in
// bits 0-7, the minor version in bits 8-15, the build in bits 16-30, and
// bit 31 set for the old (non-NT) family.
using VersionQuery = std::function<std::uint32_t()>;

// Builds a packed version number from its parts.
constexpr std::uint32_t PackVersion(bool ntFamily, std::uint32_t major, std::uint32_t minor,
                                    std::uint32_t build) {
    return (ntFamily ? 0u : 0x80000000u) | ((build & 0x7FFFu) << 16) | ((minor & 0xFFu) << 8) |
           (major & 0xFFu);
}

// The HTML help is used on the NT family from major version 6 on; every
// older system gets the old-style help.
constexpr bool UseHtmlHelp(std::uint32_t packedVersion) {
    return (packedVersion & 0x80000000u) == 0 && (packedVersion & 0xFFu) > 5;
}

// The places from which help is asked for.
enum class HelpEntry {
    Instructions,      // menu "&Anleitung"
    ButtonHelp,        // the "Hilfe" button and the H key
    About,             // menu "über &Rautengitter..." after the information form
    BeforeMenuCommand, // every menu command, before it runs
};

// What the help viewer is asked to do for one entry point.
struct HelpRequest {
    enum class Kind {
        None,    // nothing
        Topic,   // display a topic of the compiled HTML help
        Keyword, // open the section of a keyword in the old-style help
        Quit,    // close the old-style help window
    };
    Kind kind = Kind::None;
    std::string helpFile;
    std::string name; // the topic or keyword; empty otherwise

    bool operator==(const HelpRequest&) const = default;
};

// The request of an entry point for the help system in use.
HelpRequest HelpRequestFor(HelpEntry entry, bool useHtmlHelp);

// The window that shows help. With HTML help the topics are pages; with the
// old-style help the keywords name sections.
class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // Shows the topic of the compiled help file; false when no help window
    // could show it (missing or unreadable topic).
    virtual bool DisplayTopic(const std::string& helpFile, const std::string& topic) = 0;
    // Shows the section of the keyword in the old-style help file. A keyword
    // that cannot be shown is ignored.
    virtual void ShowKeyword(const std::string& helpFile, const std::string& keyword) = 0;
    // Closes the help window of the old-style help file when it is open.
    virtual void QuitHelp(const std::string& helpFile) = 0;
};

// The help entry points of the game. The help system is chosen once, when
// it is made (at start-up), from the version query.
class HelpSystem {
  public:
    // showInformationForm runs the modal information form and returns when
    // it has been closed.
    HelpSystem(const VersionQuery& version, HelpViewer& viewer, Dialogs& dialogs,
               std::function<void()> showInformationForm);

    bool UsesHtmlHelp() const { return useHtmlHelp_; }

    void ShowInstructions();  // menu "&Anleitung"
    void ShowButtonHelp();    // the "Hilfe" button and the H key
    void ShowAbout();         // menu "über &Rautengitter...": the form, then help
    void BeforeMenuCommand(); // closes an open old-style help window

    // Displays a topic of the compiled help file; when that fails, tells the
    // player with an OK box.
    void ShowHtmlHelpTopic(const std::string& helpFile, const std::string& topic);

  private:
    void Run(HelpEntry entry);

    bool useHtmlHelp_;
    HelpViewer& viewer_;
    Dialogs& dialogs_;
    std::function<void()> showInformationForm_;
};

} // namespace rg
