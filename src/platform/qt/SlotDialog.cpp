// The slot dialog's controls and its click and key rules.
#include "SlotDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rg {

SlotDialog::SlotDialog(QWidget* owner, bool loads, int boardSlot)
    : QDialog(owner), boardSlot_(boardSlot) {
    setWindowTitle(loads ? QStringLiteral("Welches Brett laden?")
                         : QStringLiteral("Sichern unter ..."));
    auto* layout = new QVBoxLayout(this);
    for (int slot = 0; slot < 4; ++slot) {
        auto* option = new QRadioButton(QStringLiteral("Brett &%1").arg(slot + 1), this);
        option->setObjectName(QStringLiteral("opt%1").arg(slot + 1));
        option->installEventFilter(this);
        // A click by the player (not a check set by the program) confirms.
        connect(option, &QRadioButton::clicked, this, [this, slot] {
            boardSlot_ = slot;
            Confirm();
        });
        options_[static_cast<std::size_t>(slot)] = option;
        layout->addWidget(option);
    }
    auto* buttons = new QHBoxLayout;
    confirm_ = new QPushButton(QStringLiteral("&OK"), this);
    confirm_->setObjectName(QStringLiteral("cmd1"));
    cancel_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("cmd2"));
    // Return on a focused button presses it, as on every desktop dialog.
    confirm_->setAutoDefault(true);
    cancel_->setAutoDefault(true);
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        for (int slot = 0; slot < 4; ++slot)
            if (Option(slot)->isChecked()) boardSlot_ = slot;
        Confirm();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    MarkSlotOption();
}

// Checks the option of boardSlot and gives it the focus.
void SlotDialog::MarkSlotOption() {
    if (boardSlot_ < 0 || boardSlot_ > 3) return;
    QRadioButton* option = Option(boardSlot_);
    const QSignalBlocker blocker(option);
    option->setChecked(true);
    option->setFocus();
}

void SlotDialog::Confirm() {
    chosen_ = boardSlot_;
    accept();
}

bool SlotDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int focused = -1;
    for (int slot = 0; slot < 4; ++slot)
        if (watched == Option(slot)) focused = slot;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    // Only keys that type a character confirm here. Tab moves between the
    // controls; an arrow key moves the check to the next option, which Qt
    // (like Windows) counts as a click on it, and so confirms that option.
    if (focused < 0 || (!enter && (text.isEmpty() || !text.at(0).isPrint())))
        return QDialog::eventFilter(watched, event);
    const char16_t code = text.isEmpty() ? 0 : text.at(0).unicode();
    if (enter)
        boardSlot_ = focused;
    else if (code >= u'1' && code <= u'4')
        boardSlot_ = code - u'1';
    MarkSlotOption();
    Confirm();
    return true;
}

} // namespace rg
