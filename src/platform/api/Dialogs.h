// Questions and notices to the player, behind an interface so that tests answer them without a
// screen.
#pragma once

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
};

} // namespace rg
