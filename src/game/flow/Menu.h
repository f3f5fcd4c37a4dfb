// The menu bar as data: the commands, the stored definition list, its parser, and the check marks
// of the option items.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameState.h"

namespace rg {

// Every command of the menu, by its command id (the number the menu event
// carries).
enum class Command {
    ShowAbout = 1,
    StartNewGame = 8,
    ContinueGame = 10,
    EnterOwnBoard = 11,
    PrintNewGame = 12,
    GenerateNewPuzzles = 13, // after the documented items: own puzzles of the difficulty
    UseShippedPuzzles = 14,
    LoadSavedBoard = 20,
    SaveBoard = 21,
    SolveBoard = 22,
    MixBoard = 24,
    RestartGame = 25,
    ClearBoard = 26,
    PrintBoard = 27,
    ChooseLeicht = 30,
    ChooseMittel = 31,
    ChooseSchwer = 32,
    ChooseExtrem = 33,
    UseDigits = 40,
    UseLetters = 41,
    ToggleCandidates = 44,
    ToggleSymmetry = 45,
    ShowHallOfFame = 50,
    ShowInstructions = 60,
    // After the documented items of the Optionen menu.
    Undo = 70,
    Redo = 71,
    ShowHint = 72,
    CheckValues = 73,
    PauseGame = 74,
    ToggleSameDigits = 75,
    ConfirmQuit = 99,
};

constexpr int CommandId(Command command) {
    return static_cast<int>(command);
}

// Every command, in the order of the definition list.
std::span<const Command> AllCommands();

// The command of a menu id; nothing for an id no command has.
std::optional<Command> CommandFromId(int id);

// The commands that want a cell next: the hint "Bitte ein Feld anklicken!"
// is shown before they run.
bool AsksForCell(Command command);

struct MenuNode {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    int id = 0;          // command id (Command only)
    std::string caption; // with "&" before the access key
    std::vector<MenuNode> children;
};

// The stored definition list, its command items written from the commands
// ("8:&Neues Spiel"); "" is the empty item that ends a drop-down menu (and,
// where a title is expected, the whole bar).
std::span<const std::string_view> MenuDefinition();

// Interprets a definition list: titles start drop-down menus that end at an
// empty item, "-" is a separator, ">Title" a nested drop-down, "id:Caption"
// a command item (split at the first colon). A command item on the bar
// itself swallows the item after it. The list may end early; what was read
// so far stands.
std::vector<MenuNode> BuildMenu(std::span<const std::string_view> definition);

// The option items with their check marks for the given state: the four
// difficulties, digits and letters, candidates, symmetry, the same-digit
// highlight, in this order.
std::vector<std::pair<Command, bool>> MenuChecks(const GameState& state);

} // namespace rg
