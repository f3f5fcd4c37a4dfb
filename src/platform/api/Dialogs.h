// Questions and notices to the player, behind an interface so that tests answer them without a
// screen.
#pragma once

#include <optional>
#include <string>

namespace rg {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

// The pointer shapes the game asks for.
enum class PointerShape { Arrow, Hourglass };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows text with the buttons given as captions separated by "|" (with
    // "&" before the access key, e.g. "&JA|&NEIN") and the button
    // defaultButton (1-based) as default. Returns the number of the button
    // chosen, 1-based; closing the box counts as the last button.
    virtual int MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                           const std::string& buttons) = 0;

    // The slot dialog ("Sichern unter ..." or "Welches Brett laden?") with
    // the option of boardSlot (0..3) checked and focused. A click on an
    // option, the confirm button, or any character typed on an option
    // confirms (the keys "1".."4" pick that slot, Enter the focused
    // option's); returns the slot chosen, or nothing when cancelled or closed.
    virtual std::optional<int> ChooseSlot(bool loads, int boardSlot) = 0;
};

} // namespace rg
