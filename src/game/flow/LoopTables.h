// The keys of the play and own-board loops and the drawn buttons as data: what each one does.
#pragma once

#include <array>

#include "Cursor.h"
#include "Layout.h"

namespace rg {

// Virtual key codes of the loops' keys: letters are their upper-case codes,
// digits '0'..'9', the number block's digits 96..105.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyNumpad0 = 96;

// What a loop key or a drawn button does.
enum class LoopAction {
    Load,        // the slot dialog, then the board read
    Save,        // the slot dialog, then the board written
    Print,       // the printout
    Restart,     // back to the clues
    Help,        // the button bar's help topic
    Abort,       // the loop ends after a 200 ms pause
    Arm,         // K: the next O solves
    Solve,       // O: solves when armed, disarms in every case
    ToggleMarks, // M: automatic marks on or off
    Shuffle,     // X: the board shuffled
    Hint,        // T: the next logical step framed and named
    Check,       // F: the values that differ from the solution in red
    Pause,       // P: a timed game paused, or continued
};

// When a key's row applies.
enum class KeyCondition {
    Always,
    DigitsShown,       // only while values are shown as digits
    EscapeNotConsumed, // only when no Escape or close request was handled elsewhere
    TimedGame,         // only while a timed game runs (paused or not)
};

struct LoopKey {
    int virtualKey = 0;
    LoopAction action = LoopAction::Load;
    KeyCondition when = KeyCondition::Always;
};

// The key tables; the first row whose key matches and whose condition holds
// wins, keys without a row are ignored. A key that names a button's action
// draws that button pressed, except N, which restarts without a button.
inline constexpr std::array playLoopKeys{
    LoopKey{'N', LoopAction::Restart},
    LoopKey{'L', LoopAction::Load},
    LoopKey{'S', LoopAction::Save},
    LoopKey{'A', LoopAction::Abort, KeyCondition::DigitsShown},
    LoopKey{kKeyEscape, LoopAction::Abort, KeyCondition::EscapeNotConsumed},
    LoopKey{'K', LoopAction::Arm},
    LoopKey{'O', LoopAction::Solve},
    LoopKey{'M', LoopAction::ToggleMarks},
    LoopKey{'D', LoopAction::Print},
    LoopKey{'H', LoopAction::Help},
    LoopKey{'T', LoopAction::Hint},
    LoopKey{'F', LoopAction::Check},
    LoopKey{'P', LoopAction::Pause, KeyCondition::TimedGame},
};

inline constexpr std::array ownBoardLoopKeys{
    LoopKey{'X', LoopAction::Shuffle},
    LoopKey{'M', LoopAction::ToggleMarks},
    LoopKey{'D', LoopAction::Print},
    LoopKey{'L', LoopAction::Load},
    LoopKey{'S', LoopAction::Save},
    LoopKey{'H', LoopAction::Help},
    LoopKey{'N', LoopAction::Restart},
    LoopKey{'A', LoopAction::Abort, KeyCondition::DigitsShown},
    LoopKey{kKeyEscape, LoopAction::Abort, KeyCondition::EscapeNotConsumed},
    LoopKey{'K', LoopAction::Arm},
    LoopKey{'O', LoopAction::Solve},
};

// The keys that move the keyboard cursor (on their press, in both loops).
struct CursorKey {
    int virtualKey = 0;
    CursorStep step = CursorStep::Left;
};
inline constexpr std::array cursorKeys{
    CursorKey{kKeyLeft, CursorStep::Left},     CursorKey{kKeyRight, CursorStep::Right},
    CursorKey{kKeyUp, CursorStep::Up},         CursorKey{kKeyDown, CursorStep::Down},
    CursorKey{kKeyHome, CursorStep::RowStart}, CursorKey{kKeyEnd, CursorStep::RowEnd},
};

// The action of each drawn button, by its place in buttonTable.
inline constexpr std::array<LoopAction, 6> buttonActions{
    LoopAction::Load,    LoopAction::Save, LoopAction::Print,
    LoopAction::Restart, LoopAction::Help, LoopAction::Abort,
};

// The button whose action this is, if any.
constexpr int ButtonOf(LoopAction action) {
    for (int i = 0; i < static_cast<int>(buttonActions.size()); ++i)
        if (buttonActions[static_cast<std::size_t>(i)] == action) return i;
    return -1;
}

} // namespace rg
