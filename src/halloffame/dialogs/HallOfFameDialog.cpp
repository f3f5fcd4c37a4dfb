// Builds the hall-of-fame dialog's tabs and lists and clears a list on request.
#include "HallOfFameDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace rg {
namespace {

constexpr const char* kTabTitles[kFameDifficulties] = {"Leicht", "Mittel", "Schwer", "Extrem"};
constexpr const char* kColumnTitles[4] = {"#", "Name", "Datum", "Zeit"};

// The form is 6960 x 5355 twips with its frame; the client area is that less
// a 4-pixel border on each side and a 23-pixel caption.
constexpr int kClientWidth = TwipsToPixels(6960) - 8;
constexpr int kClientHeight = TwipsToPixels(5355) - 8 - 23;

QRect TwipsRect(int x, int y, int width, int height) {
    return {TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(height)};
}

QTreeWidget* MakeList(QWidget* page, int number) {
    auto* list = new QTreeWidget(page);
    list->setObjectName(QStringLiteral("lv%1").arg(number));
    QFont font = list->font();
    font.setPointSize(12);
    list->setFont(font);
    list->setColumnCount(4);
    QStringList titles;
    for (const char* title : kColumnTitles) titles << QString::fromUtf8(title);
    list->setHeaderLabels(titles);
    // The widths are the documented ones; the last column must not stretch.
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(1);
    for (int column = 0; column < 4; ++column)
        list->setColumnWidth(column,
                             TwipsToPixels(kFameColumnTwips[static_cast<std::size_t>(column)]));
    // A report list: no tree decoration, whole rows selected and framed,
    // alternate row shading.
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // At the documented width a place number such as "10." leaves no room for
    // an ellipsis; the text is cut at the column's edge instead.
    list->setTextElideMode(Qt::ElideNone);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    return list;
}

} // namespace

HallOfFameDialog::HallOfFameDialog(QWidget* owner, HallOfFame& fame, int difficulty,
                                   Dialogs& dialogs, std::filesystem::path file)
    : QDialog(owner), fame_(fame), dialogs_(dialogs), file_(std::move(file)) {
    setObjectName(QStringLiteral("ruhm"));
    setWindowTitle(QStringLiteral("Ruhmeshalle"));
    setFixedSize(kClientWidth, kClientHeight);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tbs1"));
    tabs_->setFont(QFont(QStringLiteral("Arial")));
    tabs_->setGeometry(TwipsRect(240, 180, 6390, 3990));
    // Pages liste1..liste4, each filled by its list lv1..lv4.
    std::array<QWidget*, kFameDifficulties> pages{};
    for (int d = 0; d < kFameDifficulties; ++d) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("liste%1").arg(d + 1));
        lists_[static_cast<std::size_t>(d)] = MakeList(page, d + 1);
        pages[static_cast<std::size_t>(d)] = page;
    }
    FillLists();
    for (int d = 0; d < kFameDifficulties; ++d)
        tabs_->addTab(pages[static_cast<std::size_t>(d)], QString::fromUtf8(kTabTitles[d]));
    tabs_->setCurrentIndex(std::clamp(difficulty, 0, kFameDifficulties - 1));

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmd3"));
    ok_->setGeometry(TwipsRect(1260, 4305, 1965, 450));
    ok_->setDefault(true);
    clear_ = new QPushButton(QStringLiteral("&Löschen"), this);
    clear_->setObjectName(QStringLiteral("cmd4"));
    clear_->setGeometry(TwipsRect(3600, 4305, 1965, 450));
    clear_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(clear_, &QPushButton::clicked, this, [this] { ClearSelectedList(); });
}

// Place by place, a row for each place that is not empty. Each column's text
// is set on its own, so a name holding ";" stays in its column.
void HallOfFameDialog::FillLists() {
    for (int place = 1; place <= kFamePlaces; ++place)
        for (int d = 0; d < kFameDifficulties; ++d) {
            if (!IsListedPlace(fame_, d, place)) continue;
            auto* row = new QTreeWidgetItem(List(d));
            row->setText(0, QStringLiteral("%1.").arg(place));
            const QString name = QString::fromStdString(fame_.fameName[d][place]);
            row->setText(1, name);
            row->setToolTip(1, name); // a long name is cut at the column's edge
            row->setText(2, QString::fromStdString(fame_.fameDate[d][place]));
            row->setText(3, QString::fromStdString(fame_.fameTime[d][place]));
        }
}

void HallOfFameDialog::ClearSelectedList() {
    if (dialogs_.MessageBox(MessageIcon::Question, "Wirklich löschen?", 1, "&JA|&NEIN") != 1)
        return;
    // Cleared in the list as the file holds it now, so entries another
    // program made in the other lists stay.
    FameChange clear;
    clear.kind = FameChange::Kind::Clear;
    clear.difficulty = tabs_->currentIndex();
    listCleared_ = true;
    accept();
    const FameSaveResult saved = ChangeHallOfFame(fame_, clear, file_);
    if (!saved.ok)
        dialogs_.MessageBox(MessageIcon::Exclamation, FameSaveErrorText(file_.string(), saved), 1,
                            "&OK");
}

} // namespace rg
