// The slot dialog (form frm1): four options for the slots of "brett.rgt", confirm and cancel.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

class QPushButton;
class QRadioButton;

namespace rg {

// A click on an option confirms it at once; a character typed on an option
// confirms too: "1".."4" choose that slot, Enter the focused option's, any
// other character the slot held so far. cmd1 confirms the checked option,
// cmd2, Escape and the close box cancel; Return on a focused button presses
// it.
class SlotDialog : public QDialog {
    Q_OBJECT
  public:
    SlotDialog(QWidget* owner, bool loads, int boardSlot);

    // The slot confirmed, or nothing when cancelled.
    std::optional<int> Chosen() const { return chosen_; }
    QRadioButton* Option(int slot) const { return options_[static_cast<std::size_t>(slot)]; }
    QPushButton* ConfirmButton() const { return confirm_; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MarkSlotOption();
    void Confirm();

    int boardSlot_;
    std::optional<int> chosen_;
    std::array<QRadioButton*, 4> options_{};
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace rg
