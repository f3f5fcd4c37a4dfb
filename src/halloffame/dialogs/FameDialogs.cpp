// Runs the hall-of-fame and champion dialogs at their places beside the main window.
#include "FameDialogs.h"

#include <QDate>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ChampionDialog.h"
#include "HallOfFameDialog.h"

namespace rg {

QPoint DialogPlace(const QWidget* owner, QSize size, QPoint offset) {
    if (!owner) return offset;
    QPoint place = owner->frameGeometry().topLeft() + offset;
    if (const QScreen* screen = owner->screen()) {
        // The dialog's frame is not known before it is shown; it is taken to
        // be as wide as the owner's.
        const QSize frame = size + (owner->frameGeometry().size() - owner->geometry().size());
        const QRect free = screen->availableGeometry();
        place.setX(std::clamp(place.x(), free.left(),
                              std::max(free.left(), free.right() + 1 - frame.width())));
        place.setY(std::clamp(place.y(), free.top(),
                              std::max(free.top(), free.bottom() + 1 - frame.height())));
    }
    return place;
}

void ShowHallOfFameDialog(QWidget* owner, HallOfFame& fame, GameState& state, Dialogs& dialogs,
                          const std::filesystem::path& file) {
    // A cleared list closes the dialog; a fresh one shows the tables as they
    // are now, on the tab of the current difficulty again. Each shows the
    // lists as the file holds them at that moment (with this run's unsaved
    // changes), so entries of another program sharing the file appear.
    for (;;) {
        RefreshHallOfFame(fame, file);
        HallOfFameDialog dialog(owner, fame, state.difficulty, dialogs, file);
        dialog.move(DialogPlace(owner, dialog.size(), kHallOfFameOffset));
        dialog.exec();
        if (!dialog.ListCleared()) break;
    }
    state.escapeConsumed = true;
}

std::optional<std::string> AskChampionName(QWidget* owner, const std::string& lastName) {
    ChampionDialog dialog(owner, lastName);
    dialog.adjustSize();
    dialog.move(DialogPlace(owner, dialog.size(), kChampionOffset));
    dialog.exec();
    return dialog.ConfirmedName();
}

std::string TodayText() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

ChampionHooks ChampionHooksFor(QWidget* owner, HallOfFame& fame, GameState& state, Dialogs& dialogs,
                               const std::filesystem::path& file) {
    ChampionHooks hooks;
    hooks.askChampionName = [owner](const std::string& lastName) {
        return AskChampionName(owner, lastName);
    };
    hooks.showHallOfFame = [owner, &fame, &state, &dialogs, file] {
        ShowHallOfFameDialog(owner, fame, state, dialogs, file);
    };
    hooks.todayText = [] { return TodayText(); };
    hooks.saveFailed = [&dialogs, file](const FameSaveResult& saved) {
        dialogs.MessageBox(MessageIcon::Exclamation, FameSaveErrorText(file.string(), saved), 1,
                           "&OK");
    };
    return hooks;
}

} // namespace rg
