// The hall-of-fame dialog (form ruhm): a tab per difficulty with its ten places, "&OK" and
// "&Löschen".
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>

#include "Dialogs.h"
#include "HallOfFame.h"

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace rg {

// Layout in twips as the form describes it; 15 twips make a pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// The column widths of every list, in twips: "#", "Name", "Datum", "Zeit".
inline constexpr std::array<int, 4> kFameColumnTwips = {415, 3100, 1400, 1345};

// The lists show the tables as they are when the dialog is built. "&OK" and
// the close box close it. "&Löschen" asks "Wirklich löschen?"; on "&JA" the
// list of the selected tab is emptied in the file as it is now
// (ChangeHallOfFame), the dialog closes with ListCleared() set (a failed
// save is shown through dialogs);
// the caller then opens a fresh dialog.
class HallOfFameDialog : public QDialog {
  public:
    HallOfFameDialog(QWidget* owner, HallOfFame& fame, int difficulty, Dialogs& dialogs,
                     std::filesystem::path file = hallOfFameFileName);

    QTabWidget* Tabs() const { return tabs_; }
    // lv1..lv4, the list of difficulty 0..3.
    QTreeWidget* List(int difficulty) const { return lists_[static_cast<std::size_t>(difficulty)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* ClearButton() const { return clear_; }
    // The dialog was closed by a confirmed "&Löschen".
    bool ListCleared() const { return listCleared_; }

  private:
    void FillLists();
    void ClearSelectedList();

    HallOfFame& fame_;
    Dialogs& dialogs_;
    std::filesystem::path file_;
    bool listCleared_ = false;
    QTabWidget* tabs_ = nullptr;
    std::array<QTreeWidget*, kFameDifficulties> lists_{};
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace rg
