// Message boxes built from a "|"-separated caption list, returning the 1-based button number.
#include "QtDialogs.h"

#include "SlotDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <vector>

namespace rg {
namespace {

// Maps the game's icon kinds onto Qt's icons; None, and any value the switch does not list, ends
// up as NoIcon.
QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Each "|"-separated caption becomes one button, in order, and the answer is that button's 1-based
// position. For example, buttons "Ja|Nein" with a click on Nein returns 2.
int QtDialogs::MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                          const std::string& buttons) {
    QMessageBox box(owner_);
    box.setWindowTitle(QStringLiteral("Rautengitter"));
    box.setIcon(ToQt(icon));
    box.setText(QString::fromStdString(text));
    std::vector<QPushButton*> added;
    for (const QString& caption : QString::fromStdString(buttons).split(QLatin1Char('|')))
        added.push_back(box.addButton(caption, QMessageBox::ActionRole));
    // A default outside 1 to the button count is ignored, so Qt's own default choice stays.
    if (defaultButton >= 1 && defaultButton <= static_cast<int>(added.size()))
        box.setDefaultButton(added[static_cast<std::size_t>(defaultButton - 1)]);
    // Escape and the close box answer with the last button.
    box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return static_cast<int>(i + 1);
    // When no added button was clicked, the answer is the last button's number, the same as for
    // Escape.
    return static_cast<int>(added.size());
}

std::optional<int> QtDialogs::ChooseSlot(bool loads, int boardSlot) {
    SlotDialog dialog(owner_, loads, boardSlot);
    // Sizing comes first, so the width and height used for clamping below are the dialog's final
    // ones.
    dialog.adjustSize();
    // 770 pixels right of and 590 below the main window's corner, kept on the screen.
    QPoint place = owner_ ? owner_->frameGeometry().topLeft() + QPoint(770, 590) : QPoint(0, 0);
    // The max keeps each clamp range from being inverted, so a dialog larger than the screen sits
    // at the left or top edge. With left 0, right 1919 and a 300-wide dialog, x is at most 1619.
    // Without an owner the dialog goes to 0,0 unclamped.
    if (const QScreen* screen = owner_ ? owner_->screen() : nullptr) {
        const QRect free = screen->availableGeometry();
        place.setX(std::clamp(place.x(), free.left(),
                              std::max(free.left(), free.right() - dialog.width())));
        place.setY(std::clamp(place.y(), free.top(),
                              std::max(free.top(), free.bottom() - dialog.height())));
    }
    dialog.move(place);
    dialog.exec();
    return dialog.Chosen();
}

} // namespace rg
