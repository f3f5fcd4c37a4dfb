// The champion dialog's controls: the invitation, the name box, confirm and cancel.
#include "ChampionDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "HallOfFame.h"

namespace rg {

ChampionDialog::ChampionDialog(QWidget* owner, const std::string& lastName) : QDialog(owner) {
    setObjectName(QStringLiteral("champ"));
    setWindowTitle(QStringLiteral("Ruhmeshalle"));
    auto* layout = new QVBoxLayout(this);

    prompt_ = new QLabel(QStringLiteral("Ihre Zeit kommt in die Ruhmeshalle!\n"
                                        "Bitte geben Sie Ihren Namen ein:"),
                         this);
    prompt_->setObjectName(QStringLiteral("lbl2"));
    layout->addWidget(prompt_);

    name_ = new QLineEdit(QString::fromStdString(lastName), this);
    name_->setObjectName(QStringLiteral("ed1"));
    // Typing stops at kMaxFameText, the longest name the tables keep.
    name_->setMaxLength(static_cast<int>(kMaxFameText));
    name_->setMinimumWidth(260);
    prompt_->setBuddy(name_);
    layout->addWidget(name_);

    auto* buttons = new QHBoxLayout;
    confirm_ = new QPushButton(QStringLiteral("&OK"), this);
    confirm_->setObjectName(QStringLiteral("cmd5"));
    // The confirm button is the default, so Enter confirms. Turning off auto-default on cancel
    // keeps Enter from cancelling when that button has the focus.
    confirm_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("cmd6"));
    cancel_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // confirmed_ is filled only here, so Escape, cancel and the close box leave it empty. The text
    // is kept exactly as typed, even when empty; cleaning happens later when the entry is applied.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        confirmed_ = name_->text().toStdString();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The name starts filled with the last name confirmed, so the player can confirm it at once or
    // type over it.
    name_->setFocus();
}

} // namespace rg
