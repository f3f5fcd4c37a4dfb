// Parsing the stored menu definition list and deciding the check marks.
#include "Menu.h"

#include <array>
#include <charconv>
#include <string>

namespace rg {
namespace {

// One item of the stored list: a command item (command and caption), or a
// text item (a title, "-", or "" to end a drop-down menu or the bar).
struct DefinitionItem {
    // A command item when command is set, with text as its caption; otherwise a text item whose
    // text is the title, "-" or "".
    std::optional<Command> command;
    std::string_view text;
};

constexpr DefinitionItem Title(std::string_view text) {
    return {std::nullopt, text};
}
constexpr DefinitionItem Item(Command command, std::string_view caption) {
    return {command, caption};
}
// A text item of "-" becomes a separator node in DropDown; an empty text ends the current
// drop-down, or the bar where a title is expected.
constexpr DefinitionItem kSeparator{std::nullopt, "-"};
constexpr DefinitionItem kEnd{std::nullopt, ""};

// Four drop-downs, each closed by kEnd; the second kEnd after the Hilfe menu is read where
// BuildMenu expects a title and ends the bar. The list has no nested ">" titles and no command
// items on the bar itself.
constexpr std::array kDefinition{
    Title("&Rautengitter"),
    Item(Command::StartNewGame, "&Neues Spiel"),
    kSeparator,
    Item(Command::ContinueGame, "&Spielstart"),
    Item(Command::RestartGame, "N&eustart"),
    kSeparator,
    Item(Command::PrintNewGame, "Spieldruck"),
    Item(Command::GenerateNewPuzzles, "Neue &Rätsel erzeugen"),
    Item(Command::UseShippedPuzzles, "&Mitgelieferte Rätsel verwenden"),
    kSeparator,
    Item(Command::ConfirmQuit, "&Beenden"),
    kEnd,
    Title("&Optionen"),
    Item(Command::LoadSavedBoard, "&lade Brett"),
    Item(Command::SaveBoard, "&sichere Brett"),
    kSeparator,
    Item(Command::SolveBoard, "&Brett lösen"),
    Item(Command::ClearBoard, "B&rett löschen"),
    Item(Command::PrintBoard, "Brett &drucken"),
    Item(Command::MixBoard, "Brett &mischen"),
    kSeparator,
    Item(Command::EnterOwnBoard, "&Eigenes Brett"),
    kSeparator,
    // "&Rückgängig" would share its access key with "B&rett löschen".
    Item(Command::Undo, "Rüc&kgängig\tStrg+Z"),
    Item(Command::Redo, "&Wiederholen\tStrg+Y"),
    kSeparator,
    Item(Command::ShowHint, "&Tipp\tT"),
    Item(Command::CheckValues, "&Prüfen\tF"),
    Item(Command::PauseGame, "P&ause\tP"),
    kSeparator,
    Item(Command::ToggleSameDigits, "&Gleiche Zahlen hervorheben"),
    kEnd,
    Title("Sch&wierigkeit"),
    Item(Command::ChooseLeicht, "&Leicht"),
    Item(Command::ChooseMittel, "&Mittel"),
    Item(Command::ChooseSchwer, "&Schwer"),
    Item(Command::ChooseExtrem, "&Extrem"),
    kSeparator,
    Item(Command::UseDigits, "&Zahlen"),
    Item(Command::UseLetters, "&Buchstaben"),
    kSeparator,
    Item(Command::ToggleCandidates, "Zeige &Kandidaten"),
    kSeparator,
    Item(Command::ToggleSymmetry, "Rätsel-Symmetrie"),
    kSeparator,
    Item(Command::ShowHallOfFame, "&Ruhmeshalle"),
    kEnd,
    Title("&Hilfe"),
    Item(Command::ShowInstructions, "&Anleitung"),
    kSeparator,
    Item(Command::ShowAbout, "über &Rautengitter..."),
    kEnd,
    kEnd,
};

// Every command, in the order of the definition list.
constexpr std::array kCommands{
    Command::StartNewGame,   Command::ContinueGame,       Command::RestartGame,
    Command::PrintNewGame,   Command::GenerateNewPuzzles, Command::UseShippedPuzzles,
    Command::ConfirmQuit,    Command::LoadSavedBoard,     Command::SaveBoard,
    Command::SolveBoard,     Command::ClearBoard,         Command::PrintBoard,
    Command::MixBoard,       Command::EnterOwnBoard,      Command::Undo,
    Command::Redo,           Command::ShowHint,           Command::CheckValues,
    Command::PauseGame,      Command::ToggleSameDigits,   Command::ChooseLeicht,
    Command::ChooseMittel,   Command::ChooseSchwer,       Command::ChooseExtrem,
    Command::UseDigits,      Command::UseLetters,         Command::ToggleCandidates,
    Command::ToggleSymmetry, Command::ShowHallOfFame,     Command::ShowInstructions,
    Command::ShowAbout,
};

// A cursor over the list. Reading past the end yields "", so a list that stops early ends every
// open drop-down and the bar, just as end items would.
class Reader {
  public:
    explicit Reader(std::span<const std::string_view> items) : items_(items) {}
    // The next item; the end of the list reads as an empty item.
    std::string_view Next() { return position_ < items_.size() ? items_[position_++] : ""; }

  private:
    std::span<const std::string_view> items_;
    std::size_t position_ = 0;
};

// Splits at the first colon: the digits before it become the id, the rest becomes the caption. For
// example, "8:&Neues Spiel" gives id 8 and caption "&Neues Spiel".
MenuNode CommandItem(std::string_view item) {
    const std::size_t colon = item.find(':');
    MenuNode node;
    node.kind = MenuNode::Kind::Command;
    std::from_chars(item.data(), item.data() + colon, node.id);
    node.caption = std::string(item.substr(colon + 1));
    return node;
}

// Adds children until an empty item. A ">Title" item recurses, and the nested menu consumes items
// up to its own empty item before this loop goes on. The loop only runs on non-empty items, so
// item.front() always has a character.
MenuNode DropDown(std::string_view title, Reader& reader) {
    MenuNode menu;
    menu.kind = MenuNode::Kind::Submenu;
    menu.caption = std::string(title);
    for (std::string_view item = reader.Next(); !item.empty(); item = reader.Next()) {
        // "-" is tested before the ">" and command forms, so a separator is never parsed as a
        // command item.
        if (item == "-")
            menu.children.push_back(MenuNode{MenuNode::Kind::Separator, 0, "", {}});
        else if (item.front() == '>')
            menu.children.push_back(DropDown(item.substr(1), reader));
        else
            menu.children.push_back(CommandItem(item));
    }
    return menu;
}

} // namespace

std::span<const Command> AllCommands() {
    return kCommands;
}

// Linear search in definition order; an id that no command has gives nullopt.
std::optional<Command> CommandFromId(int id) {
    for (Command command : kCommands)
        if (CommandId(command) == id) return command;
    return std::nullopt;
}

// The commands listed here return true; every other command returns false.
bool AsksForCell(Command command) {
    switch (command) {
    case Command::StartNewGame:
    case Command::ContinueGame:
    case Command::EnterOwnBoard:
    case Command::LoadSavedBoard:
    case Command::SaveBoard:
    case Command::SolveBoard:
    case Command::MixBoard:
    case Command::RestartGame:
        return true;
    default:
        return false;
    }
}

// Built on first call. Command items become "id:caption", so Item(Command::StartNewGame, "&Neues
// Spiel") becomes "8:&Neues Spiel", and text items are copied unchanged.
std::span<const std::string_view> MenuDefinition() {
    // The text items as the parser reads them, written once.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list;
        for (const DefinitionItem& item : kDefinition)
            list.push_back(item.command ? std::to_string(CommandId(*item.command)) + ":" +
                                              std::string(item.text)
                                        : std::string(item.text));
        return list;
    }();
    // The views point into the static strings above, so the returned span stays valid for the rest
    // of the program.
    static const std::vector<std::string_view> views(texts.begin(), texts.end());
    return views;
}

// At bar level, an item containing a colon is taken as a command item and any other item as a
// drop-down title. The loop stops at the first empty item or at the end of the list.
std::vector<MenuNode> BuildMenu(std::span<const std::string_view> definition) {
    Reader reader(definition);
    std::vector<MenuNode> bar;
    for (std::string_view item = reader.Next(); !item.empty(); item = reader.Next()) {
        if (item.find(':') != std::string_view::npos) {
            bar.push_back(CommandItem(item));
            // The item after a bar-level command item is read and dropped without being looked at.
            reader.Next();
        } else {
            bar.push_back(DropDown(item, reader));
        }
    }
    return bar;
}

// Exactly one of UseDigits and UseLetters is checked. A difficulty outside 0..3 leaves all four
// difficulty items unchecked.
std::vector<std::pair<Command, bool>> MenuChecks(const GameState& state) {
    return {
        {Command::ChooseLeicht, state.difficulty == 0},
        {Command::ChooseMittel, state.difficulty == 1},
        {Command::ChooseSchwer, state.difficulty == 2},
        {Command::ChooseExtrem, state.difficulty == 3},
        {Command::UseDigits, state.showDigits},
        {Command::UseLetters, !state.showDigits},
        {Command::ToggleCandidates, state.showCandidates},
        {Command::ToggleSymmetry, state.keepSymmetry},
        {Command::ToggleSameDigits, state.sameDigitHighlight},
    };
}

} // namespace rg
