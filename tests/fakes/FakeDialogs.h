// Scripted answers to message boxes, recording every question asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs.h"

namespace rg {

struct AskedMessage {
    MessageIcon icon;
    std::string text;
    int defaultButton;
    std::string buttons;
};

class FakeDialogs : public Dialogs {
  public:
    int MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                   const std::string& buttons) override {
        asked.push_back({icon, text, defaultButton, buttons});
        if (whileShown) whileShown();
        if (answers.empty()) return defaultButton;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<int> ChooseSlot(bool loads, int boardSlot) override {
        slotQuestions.push_back({loads, boardSlot});
        if (slotAnswers.empty()) return std::nullopt;
        const std::optional<int> answer = slotAnswers.front();
        slotAnswers.pop_front();
        return answer;
    }

    std::deque<int> answers;                         // next answers; the default button when empty
    std::deque<std::optional<int>> slotAnswers;      // next slot choices; cancel when empty
    std::vector<std::pair<bool, int>> slotQuestions; // (loads, preselected slot) of each dialog
    std::vector<AskedMessage> asked;                 // every message shown
    std::function<void()> whileShown;                // runs while a message is "on screen"
};

} // namespace rg
