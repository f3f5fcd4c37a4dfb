// The champion dialog (form champ): asks for the name of a player whose time has entered a list.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rg {

// ed1 starts with the name last confirmed and has the focus. cmd5 (also
// Enter) confirms the text exactly as typed, an empty one too; cmd6, Escape
// and the close box cancel.
class ChampionDialog : public QDialog {
  public:
    ChampionDialog(QWidget* owner, const std::string& lastName);

    QLabel* Prompt() const { return prompt_; }
    QLineEdit* NameEdit() const { return name_; }
    QPushButton* ConfirmButton() const { return confirm_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The name confirmed (UTF-8), or nothing when cancelled.
    const std::optional<std::string>& ConfirmedName() const { return confirmed_; }

  private:
    std::optional<std::string> confirmed_;
    QLabel* prompt_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace rg
