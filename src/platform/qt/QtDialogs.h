// Message boxes with the game's own captions, as QMessageBox on the main window.
#pragma once

#include <QWidget>

#include "Dialogs.h"

namespace rg {

class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}
    int MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                   const std::string& buttons) override;
    std::optional<int> ChooseSlot(bool loads, int boardSlot) override;

  private:
    QWidget* owner_;
};

} // namespace rg
