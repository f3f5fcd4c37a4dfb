// The information form's controls, its place beside the main window and its link to the help.
#include "InformationForm.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace rg {

// Emits clicked only when the left button is released inside the label, so pressing and dragging
// off it cancels the click; the base handler runs either way.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// Builds the controls top to bottom in one vertical layout; the help folders and the opener are
// kept only for lbl28's click.
InformationForm::InformationForm(QWidget* owner, QStringList helpDirectories, UrlOpener opener)
    : QDialog(owner), helpDirectories_(std::move(helpDirectories)), opener_(std::move(opener)) {
    setObjectName(QStringLiteral("Inf"));
    setWindowTitle(QStringLiteral("Über Rautengitter"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* name = new QLabel(QString::fromUtf8(kGameName), this);
    name->setObjectName(QStringLiteral("lbl26"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    layout->addWidget(name);

    auto* description = new QLabel(
        QStringLiteral("Ein Sudoku aus neun klassischen 9×9-Gittern, als Raute angeordnet. "
                       "Je zwei schräg benachbarte Gitter teilen sich einen 3×3-Block: "
                       "12 gemeinsame Blöcke, 621 Felder. In jeder Zeile, jeder Spalte und "
                       "jedem Block eines Gitters steht jede Ziffer von 1 bis 9 genau einmal.\n\n"
                       "Vier Schwierigkeitsgrade, Zeitmessung und Ruhmeshalle."),
        this);
    description->setObjectName(QStringLiteral("lbl27"));
    description->setWordWrap(true);
    layout->addWidget(description);

    auto* maker = new QLabel(QStringLiteral("von Vemnor"), this);
    layout->addWidget(maker);

    // lbl28 is drawn like a link: underlined, in the palette's link colour and with a pointing
    // hand cursor.
    lbl28_ = new ClickLabel(QStringLiteral("Anleitung im Browser öffnen"), this);
    lbl28_->setObjectName(QStringLiteral("lbl28"));
    lbl28_->setCursor(Qt::PointingHandCursor);
    lbl28_->setToolTip(QStringLiteral("Öffnet die Hilfeseiten im Standardbrowser."));
    QFont linkFont = lbl28_->font();
    linkFont.setUnderline(true);
    lbl28_->setFont(linkFont);
    QPalette linkPalette = lbl28_->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    lbl28_->setPalette(linkPalette);
    connect(lbl28_, &ClickLabel::clicked, this, &InformationForm::OpenHelpIndex);
    layout->addWidget(lbl28_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmd15_ = new QPushButton(QStringLiteral("&OK"), this);
    cmd15_->setObjectName(QStringLiteral("cmd15"));
    cmd15_->setDefault(true);
    connect(cmd15_, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cmd15_);
    layout->addLayout(buttons);

    // Fixed width; the height follows from the wrapped description.
    constexpr int width = 380;
    // The word-wrapped description lets the layout report a height for a given width, so the
    // height at 380 pixels is used; the max keeps the form at least as tall as its size hint.
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setFixedSize(width, std::max(height, sizeHint().height()));
}

void InformationForm::PlaceBesideOwner() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    QPoint place = owner->frameGeometry().topLeft() + QPoint(400, 218);
    // Without a screen the place is used as it is, unclamped.
    if (const QScreen* screen = owner->screen()) {
        const QRect free = screen->availableGeometry();
        const QSize size = frameGeometry().size();
        // The max keeps the upper bound from falling below the lower one when the form is wider or
        // taller than the free area, so it then sits at the left or top edge. Example: free area x
        // 0..1919, form 400 wide, owner at x 1300: 1700 is clamped to 1520.
        place.setX(std::clamp(place.x(), free.left(),
                              std::max(free.left(), free.right() + 1 - size.width())));
        place.setY(std::clamp(place.y(), free.top(),
                              std::max(free.top(), free.bottom() + 1 - size.height())));
    }
    move(place);
}

void InformationForm::OpenHelpIndex() {
    // Nothing happens when neither index page is found or no opener is set; the opener's result is
    // ignored.
    const QUrl index = HelpIndexUrl(helpDirectories_);
    if (!index.isEmpty() && opener_) opener_(index);
}

void RunInformationForm(QWidget* owner, const QStringList& helpDirectories,
                        const UrlOpener& opener) {
    InformationForm form(owner, helpDirectories, opener);
    // Placed before exec so the form opens at its place; exec blocks until cmd15 or the close box
    // ends it.
    form.PlaceBesideOwner();
    form.exec();
}

} // namespace rg
