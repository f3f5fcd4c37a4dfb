// The hall-of-fame and champion dialogs offscreen: tabs, columns, rows, clearing, placement, the
// champion's name and a whole finish through both dialogs.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include "ChampionDialog.h"
#include "FakeDialogs.h"
#include "FameDialogs.h"
#include "HallOfFameDialog.h"
#include "Windows1252.h"

namespace rg {
namespace {

// Runs each step, in turn, on the next modal dialog that comes up. A dialog
// left open by a failed step, or one no step was written for, is rejected
// after a while, so a broken test fails instead of hanging.
class ModalScript {
  public:
    using Step = std::function<void(QDialog*)>;

    // The timer starts here, so the script must be built before the call that opens the first
    // dialog. Its 5 ms ticks are also handled inside each dialog's own modal event loop, which is
    // how the steps get to run while that call blocks.
    explicit ModalScript(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    // True only once every step has been used and no dialog had to be rejected as unscripted or
    // overdue; a step that never met its dialog leaves this false.
    bool Done() const { return steps_.empty() && stray_ == 0; }
    int Stray() const { return stray_; }

  private:
    // Each new modal dialog is marked with the dynamic property "scripted", so that it gets
    // exactly one step. Later ticks for the same dialog only check how long it has stayed open.
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (!dialog->property("scripted").toBool()) {
            dialog->setProperty("scripted", true);
            // The 3000 ms limit counts from the moment the latest new dialog was first seen, not
            // from the script's start.
            openSince_.start();
            // A dialog that comes up after all steps are spent is unexpected: it is counted as
            // stray, and Done() then stays false.
            if (steps_.empty()) {
                ++stray_;
                dialog->reject();
                return;
            }
            // The step is taken out before it runs. If it opens or reopens a modal dialog, a
            // nested Poll then sees the following step instead of the same one again.
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(dialog);
        } else if (openSince_.elapsed() > 3000) {
            ++stray_;
            dialog->reject();
        }
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer openSince_;
    // Count of dialogs rejected without a step or after the time limit.
    int stray_ = 0;
};

// Whole file as raw bytes, used to check that a file is byte-for-byte unchanged. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects the text of every column of one top-level row, in column order; the row must exist.
QStringList RowTexts(const QTreeWidget* list, int row) {
    QStringList texts;
    const QTreeWidgetItem* item = list->topLevelItem(row);
    for (int column = 0; column < list->columnCount(); ++column) texts << item->text(column);
    return texts;
}

// Places are indexed from 1 here, matching the "1.", "2." numbering the dialog shows; d picks the
// difficulty tab, 0 for Leicht.
void SetPlace(HallOfFame& fame, int d, int place, const std::string& name, const std::string& date,
              const std::string& time) {
    fame.fameName[d][place] = name;
    fame.fameDate[d][place] = date;
    fame.fameTime[d][place] = time;
}

// Leicht with three entries, Mittel with two.
HallOfFame SampleFame() {
    HallOfFame fame;
    SetPlace(fame, 0, 1, "Anna", "01.05.2024", "00:03:07.4");
    SetPlace(fame, 0, 2, "Bert", "02.05.2024", "00:04:00.0");
    SetPlace(fame, 0, 3, "Clara", "03.05.2024", "00:05:00.0");
    SetPlace(fame, 1, 1, "Dora", "04.05.2024", "00:10:00.0");
    SetPlace(fame, 1, 2, "Emil", "05.05.2024", "00:11:00.0");
    return fame;
}

// A step for a dialog of the given kind; any other dialog fails the test
// and is closed.
template <typename Kind> ModalScript::Step On(std::function<void(Kind*)> step) {
    // The cast picks out the expected dialog class. QFAIL records the failure and returns from
    // this lambda, so the step never runs on a wrong dialog, which is rejected first so the
    // blocking call can end.
    return [step](QDialog* d) {
        auto* dialog = dynamic_cast<Kind*>(d);
        if (!dialog) {
            d->reject();
            QFAIL("another dialog came up than the one expected");
        }
        step(dialog);
    };
}

} // namespace

class HallOfFameDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The QTemporaryDir is a member, so every test function of this object uses the same folder
    // and file name. init() removes the file between tests.
    std::filesystem::path File() const {
        return std::filesystem::path(dir_.path().toStdString()) / "Champions.Rhm";
    }

  private slots:
    // QtTest calls init() before each test function, so each one starts with no saved hall of
    // fame.
    void init() { std::filesystem::remove_all(File()); }

    // With an empty hall of fame, each of the four tabs still has its list, named headers and
    // fixed column widths. The layout is compared in exact pixels.
    void TabsListsColumnsAndButtons() {
        HallOfFame fame; // empty: every list empty, but with its headers
        FakeDialogs dialogs;
        HallOfFameDialog dialog(nullptr, fame, 0, dialogs, File());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ruhmeshalle"));
        QTabWidget* tabs = dialog.Tabs();
        QCOMPARE(tabs->objectName(), QStringLiteral("tbs1"));
        // Exact geometry inside the dialog; a change to the dialog's layout shows up here first.
        QCOMPARE(tabs->geometry(), QRect(16, 12, 426, 266));
        QCOMPARE(tabs->font().family(), QStringLiteral("Arial"));
        QCOMPARE(tabs->count(), 4);
        const QStringList titles{"Leicht", "Mittel", "Schwer", "Extrem"};
        const QList<int> widths{28, 207, 93, 90}; // 415, 3100, 1400, 1345 twips
        for (int d = 0; d < 4; ++d) {
            QCOMPARE(tabs->tabText(d), titles[d]);
            QCOMPARE(tabs->widget(d)->objectName(), QStringLiteral("liste%1").arg(d + 1));
            QTreeWidget* list = dialog.List(d);
            QCOMPARE(list->objectName(), QStringLiteral("lv%1").arg(d + 1));
            QVERIFY(tabs->widget(d)->isAncestorOf(list));
            QCOMPARE(list->font().pointSize(), 12);
            QCOMPARE(list->columnCount(), 4);
            QCOMPARE(list->headerItem()->text(0), QStringLiteral("#"));
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("Name"));
            QCOMPARE(list->headerItem()->text(2), QStringLiteral("Datum"));
            QCOMPARE(list->headerItem()->text(3), QStringLiteral("Zeit"));
            QVERIFY(!list->isHeaderHidden());
            for (int column = 0; column < 4; ++column)
                QCOMPARE(list->columnWidth(column), widths[column]);
            QCOMPARE(list->topLevelItemCount(), 0);
        }
        // The list fills its page.
        QCOMPARE(dialog.List(0)->size(), tabs->widget(0)->size());
        QCOMPARE(dialog.OkButton()->objectName(), QStringLiteral("cmd3"));
        QCOMPARE(dialog.OkButton()->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.OkButton()->geometry(), QRect(84, 287, 131, 30));
        QCOMPARE(dialog.ClearButton()->objectName(), QStringLiteral("cmd4"));
        QCOMPARE(dialog.ClearButton()->text(), QStringLiteral("&Löschen"));
        QCOMPARE(dialog.ClearButton()->geometry(), QRect(240, 287, 131, 30));
        QVERIFY(dialog.rect().contains(dialog.ClearButton()->geometry()));
        // OK only closes the dialog; ListCleared() stays false because Löschen was never pressed.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.ListCleared());
    }

    // One data row per difficulty, 0 to 3, named by its number.
    void SelectedTabIsTheDifficultys_data() {
        QTest::addColumn<int>("difficulty");
        for (int d = 0; d < 4; ++d) QTest::addRow("%d", d) << d;
    }
    // The dialog opens on the tab whose index equals the difficulty passed in, for example
    // difficulty 2 opens "liste3" (Schwer).
    void SelectedTabIsTheDifficultys() {
        QFETCH(int, difficulty);
        HallOfFame fame = SampleFame();
        FakeDialogs dialogs;
        HallOfFameDialog dialog(nullptr, fame, difficulty, dialogs, File());
        QCOMPARE(dialog.Tabs()->currentIndex(), difficulty);
        QCOMPARE(dialog.Tabs()->currentWidget()->objectName(),
                 QStringLiteral("liste%1").arg(difficulty + 1));
    }

    // Row numbers come from the place, not the row index: places 1, 3 and 5 become rows 0, 1 and 2
    // labelled "1.", "3.", "5.". An empty name still makes a row, while a time starting with "9"
    // does not.
    void RowsShowEachColumnAsTyped() {
        HallOfFame fame;
        SetPlace(fame, 0, 1, "Max;Moritz", "01.02.2024", "00:03:07.4");
        SetPlace(fame, 0, 3, "Jürgen Ölmüller", "03.02.2024", "00:04:00.0"); // place 2 empty
        SetPlace(fame, 0, 4, "alt", "04.02.2024", "95:00:00.0"); // a "9" time is no entry
        SetPlace(fame, 0, 5, "", "05.02.2024", "00:06:00.0");    // an empty name
        SetPlace(fame, 3, 10, "Zehn", "10.02.2024", "01:00:00.0");
        FakeDialogs dialogs;
        HallOfFameDialog dialog(nullptr, fame, 0, dialogs, File());
        QTreeWidget* leicht = dialog.List(0);
        QCOMPARE(leicht->topLevelItemCount(), 3);
        QCOMPARE(RowTexts(leicht, 0),
                 QStringList({"1.", "Max;Moritz", "01.02.2024", "00:03:07.4"}));
        QCOMPARE(RowTexts(leicht, 1),
                 QStringList({"3.", "Jürgen Ölmüller", "03.02.2024", "00:04:00.0"}));
        QCOMPARE(RowTexts(leicht, 2), QStringList({"5.", "", "05.02.2024", "00:06:00.0"}));
        // The name column also carries the full name as its tool tip.
        QCOMPARE(leicht->topLevelItem(1)->toolTip(1), QStringLiteral("Jürgen Ölmüller"));
        QCOMPARE(dialog.List(1)->topLevelItemCount(), 0);
        QCOMPARE(dialog.List(2)->topLevelItemCount(), 0);
        QCOMPARE(dialog.List(3)->topLevelItemCount(), 1);
        QCOMPARE(RowTexts(dialog.List(3), 0),
                 QStringList({"10.", "Zehn", "10.02.2024", "01:00:00.0"}));
    }

    // The confirmation is answered No: list, in-memory entries, saved file and dialog all stay as
    // they were.
    void ClearAnsweredNoLeavesListsFileAndDialog() {
        HallOfFame fame = SampleFame();
        QVERIFY(SaveHallOfFame(fame, File()).ok);
        const std::string bytes = ReadBytes(File());
        FakeDialogs dialogs;
        // Answer 2 picks the second button of "&JA|&NEIN"; the defaultButton of 1 checked below
        // points at the first.
        dialogs.answers = {2}; // "&NEIN"
        HallOfFameDialog dialog(nullptr, fame, 0, dialogs, File());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Mittel is chosen first, so the test shows that a No leaves even the selected list
        // untouched.
        dialog.Tabs()->setCurrentIndex(1);
        QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
        QCOMPARE(dialogs.asked.size(), std::size_t{1});
        QCOMPARE(dialogs.asked[0].icon, MessageIcon::Question);
        QCOMPARE(dialogs.asked[0].text, std::string("Wirklich löschen?"));
        QCOMPARE(dialogs.asked[0].buttons, std::string("&JA|&NEIN"));
        QCOMPARE(dialogs.asked[0].defaultButton, 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.ListCleared());
        QCOMPARE(dialog.List(1)->topLevelItemCount(), 2);
        QCOMPARE(fame.fameName[1][1], std::string("Dora"));
        QCOMPARE(ReadBytes(File()), bytes);
    }

    // After Yes, the dialog closes and ShowHallOfFameDialog opens a fresh one. That one starts on
    // the tab of state.difficulty (0), not on the cleared Mittel tab. The cleared places are saved
    // as time "9" with empty names.
    void ClearAnsweredYesEmptiesThatListAndReopensOnTheDifficultysTab() {
        HallOfFame fame = SampleFame();
        QVERIFY(SaveHallOfFame(fame, File()).ok);
        FakeDialogs dialogs;
        dialogs.answers = {1}; // "&JA"
        GameState state;
        state.difficulty = 0;
        int reopenedTab = -1, leichtRows = -1, mittelRows = -1;
        // Two steps for two dialog instances: the first clears Mittel, the second inspects the
        // reopened dialog and closes it with OK.
        ModalScript script({
            On<HallOfFameDialog>([](HallOfFameDialog* dialog) {
                dialog->Tabs()->setCurrentIndex(1); // Mittel
                QTest::mouseClick(dialog->ClearButton(), Qt::LeftButton);
            }),
            On<HallOfFameDialog>([&](HallOfFameDialog* dialog) {
                reopenedTab = dialog->Tabs()->currentIndex();
                leichtRows = dialog->List(0)->topLevelItemCount();
                mittelRows = dialog->List(1)->topLevelItemCount();
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            }),
        });
        ShowHallOfFameDialog(nullptr, fame, state, dialogs, File());
        // Done() confirms that the second dialog did appear and nothing unexpected came up.
        QVERIFY(script.Done());
        QCOMPARE(dialogs.asked.size(), std::size_t{1});
        QCOMPARE(reopenedTab, 0);
        QCOMPARE(leichtRows, 3);
        QCOMPARE(mittelRows, 0);
        QVERIFY(state.escapeConsumed);
        // Every place of the cleared difficulty gets time "9", the value that marks a place as
        // empty; Leicht keeps its entries.
        for (int place = 1; place <= kFamePlaces; ++place)
            QCOMPARE(fame.fameTime[1][place], std::string("9"));
        QCOMPARE(fame.fameName[0][3], std::string("Clara"));
        HallOfFame reloaded;
        QCOMPARE(LoadHallOfFame(reloaded, File()), FameLoadOutcome::Loaded);
        QCOMPARE(reloaded.fameName[0][1], std::string("Anna"));
        QCOMPARE(reloaded.fameTime[1][1], std::string("9"));
        QCOMPARE(reloaded.fameName[1][1], std::string(""));
    }

    // The save goes to a folder that does not exist, so writing must fail. The failure is
    // reported, yet the dialog still reopens.
    void ClearThatCannotBeSavedIsReported() {
        HallOfFame fame = SampleFame();
        const std::filesystem::path nowhere =
            std::filesystem::path(dir_.path().toStdString()) / "no-folder" / "Champions.Rhm";
        FakeDialogs dialogs;
        // First answer: Yes to "Wirklich löschen?"; second: OK on the error message.
        dialogs.answers = {1, 1};
        GameState state;
        ModalScript script({
            On<HallOfFameDialog>([](HallOfFameDialog* dialog) {
                QTest::mouseClick(dialog->ClearButton(), Qt::LeftButton);
            }),
            On<HallOfFameDialog>([](HallOfFameDialog* dialog) {
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            }),
        });
        ShowHallOfFameDialog(nullptr, fame, state, dialogs, nowhere);
        QVERIFY(script.Done());
        // Two messages in all: the question, then the exclamation naming the failed save.
        QCOMPARE(dialogs.asked.size(), std::size_t{2});
        QCOMPARE(dialogs.asked[1].icon, MessageIcon::Exclamation);
        QVERIFY(dialogs.asked[1].text.find("konnte nicht") != std::string::npos);
        QCOMPARE(dialogs.asked[1].buttons, std::string("&OK"));
        QCOMPARE(fame.fameTime[0][1], std::string("9")); // cleared for this run all the same
    }

    // Both dialogs are placed at fixed offsets from the owner's frame corner, and moved back
    // inside the available screen area when those offsets would push them out.
    void DialogsSitBesideTheMainWindowAndStayOnTheScreen() {
        QWidget owner;
        owner.setGeometry(40, 30, 300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        HallOfFame fame;
        FakeDialogs dialogs;
        GameState state;
        QRect fameFrame, championFrame;
        {
            // These steps accept any dialog type, because only the frames are recorded; reject()
            // acts like the close box.
            ModalScript script({
                [&](QDialog* d) {
                    fameFrame = d->frameGeometry();
                    d->reject(); // the close box
                },
                [&](QDialog* d) {
                    championFrame = d->frameGeometry();
                    d->reject();
                },
            });
            ShowHallOfFameDialog(&owner, fame, state, dialogs, File());
            QVERIFY(state.escapeConsumed);
            // Closing the champion dialog by its close box gives no name.
            QVERIFY(!AskChampionName(&owner, "x"));
            QVERIFY(script.Done());
        }
        const QPoint corner = owner.frameGeometry().topLeft();
        // With the owner's frame at corner c, the hall of fame frame starts at c + (242, 200) and
        // the champion dialog at c + (451, 367).
        QCOMPARE(fameFrame.topLeft(), corner + QPoint(242, 200));
        QCOMPARE(championFrame.topLeft(), corner + QPoint(451, 367));

        // Near the screen's lower right corner both are moved back onto it.
        const QRect screen = owner.screen()->availableGeometry();
        // Moved so that only 320 by 220 pixels are left before the screen's lower right edge, far
        // less than the offsets above need.
        owner.move(screen.right() - 320, screen.bottom() - 220);
        {
            ModalScript script({
                [&](QDialog* d) {
                    fameFrame = d->frameGeometry();
                    d->reject();
                },
                [&](QDialog* d) {
                    championFrame = d->frameGeometry();
                    d->reject();
                },
            });
            ShowHallOfFameDialog(&owner, fame, state, dialogs, File());
            AskChampionName(&owner, "x");
            QVERIFY(script.Done());
        }
        QVERIFY2(screen.contains(fameFrame), qPrintable(QDebug::toString(fameFrame)));
        QVERIFY2(screen.contains(championFrame), qPrintable(QDebug::toString(championFrame)));
    }

    // The champion dialog shows its object names and the pre-filled name, takes focus in the name
    // field, and has no confirmed name before a button is pressed.
    void ChampionDialogControls() {
        ChampionDialog dialog(nullptr, "Anna");
        QCOMPARE(dialog.objectName(), QStringLiteral("champ"));
        QCOMPARE(dialog.Prompt()->objectName(), QStringLiteral("lbl2"));
        QVERIFY(!dialog.Prompt()->text().isEmpty());
        QCOMPARE(dialog.NameEdit()->objectName(), QStringLiteral("ed1"));
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("Anna"));
        QCOMPARE(dialog.ConfirmButton()->objectName(), QStringLiteral("cmd5"));
        QCOMPARE(dialog.CancelButton()->objectName(), QStringLiteral("cmd6"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.NameEdit());
        QVERIFY(!dialog.ConfirmedName());
    }

    // Each row names what is typed, how the dialog is ended, and whether and which name comes
    // back.
    void ChampionNameConfirmedAsTypedOrCancelled_data() {
        QTest::addColumn<QString>("typed"); // replaces the text; empty: keep it
        QTest::addColumn<QString>("how");   // "cmd5", "enter", "cmd6", "escape", "close"
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("expected");
        // The pre-filled "  Anna  " comes back with its spaces, so the name is not trimmed.
        QTest::newRow("pre-filled name kept") << ""
                                              << "cmd5" << true << "  Anna  ";
        QTest::newRow("typed with ;") << "Bert;Öz"
                                      << "cmd5" << true << "Bert;Öz";
        QTest::newRow("enter confirms") << "Clara"
                                        << "enter" << true << "Clara";
        // "<empty>" stands for clearing the field. Confirming an empty field still counts as
        // confirmed, giving an empty name.
        QTest::newRow("emptied") << "<empty>"
                                 << "cmd5" << true << "";
        QTest::newRow("cancel") << "Dora"
                                << "cmd6" << false << "";
        QTest::newRow("escape") << "Dora"
                                << "escape" << false << "";
        QTest::newRow("close box") << "Dora"
                                   << "close" << false << "";
    }
    // One scripted step types or clears, then ends the dialog one of five ways; AskChampionName
    // blocks until then.
    void ChampionNameConfirmedAsTypedOrCancelled() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        QFETCH(QString, expected);
        QString prefilled;
        ModalScript script({On<ChampionDialog>([&](ChampionDialog* dialog) {
            prefilled = dialog->NameEdit()->text();
            if (typed == QStringLiteral("<empty>")) {
                dialog->NameEdit()->clear();
            } else if (!typed.isEmpty()) {
                // Selecting all first makes the typed keys replace the pre-filled text instead of
                // being added to it.
                dialog->NameEdit()->selectAll();
                QTest::keyClicks(dialog->NameEdit(), typed);
            }
            if (how == QStringLiteral("cmd5"))
                QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
            else if (how == QStringLiteral("enter"))
                QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
            else if (how == QStringLiteral("cmd6"))
                QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
            else if (how == QStringLiteral("escape"))
                QTest::keyClick(dialog->NameEdit(), Qt::Key_Escape);
            else
                dialog->close();
        })});
        // The second argument pre-fills the name field; an empty optional means the dialog was
        // cancelled in any of the three ways.
        const std::optional<std::string> name = AskChampionName(nullptr, "  Anna  ");
        QVERIFY(script.Done());
        QCOMPARE(prefilled, QStringLiteral("  Anna  "));
        QCOMPARE(name.has_value(), confirmed);
        if (confirmed) QCOMPARE(QString::fromStdString(*name), expected);
    }

    // A timed game's finish with the real dialogs: the champion dialog asks,
    // the list shows the new time on the difficulty's tab; cancelled, it does not.
    void FinishThroughBothDialogs() {
        // Mittel holds Dora at 00:10:00.0 and Emil at 00:11:00.0. The new 600-second finish ties
        // Dora and lands at place 2, pushing Emil to place 3.
        HallOfFame fame = SampleFame();
        // The last champion's name, not the argument of this test, is what the champion dialog
        // offers first.
        fame.lastChampionName = "Zed";
        QVERIFY(SaveHallOfFame(fame, File()).ok);
        FakeDialogs dialogs;
        GameState state;
        state.difficulty = 1;
        state.finishTime = "00:10:00.0"; // equal to Dora's: goes below it
        QString prefilled;
        int tab = -1;
        QStringList rows;
        ChampionOutcome outcome;
        {
            ModalScript script({
                On<ChampionDialog>([&](ChampionDialog* dialog) {
                    prefilled = dialog->NameEdit()->text();
                    dialog->NameEdit()->setText(QStringLiteral("Anna;B"));
                    QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
                }),
                On<HallOfFameDialog>([&](HallOfFameDialog* dialog) {
                    tab = dialog->Tabs()->currentIndex();
                    for (int row = 0; row < dialog->List(1)->topLevelItemCount(); ++row)
                        rows << RowTexts(dialog->List(1), row).join(QLatin1Char('|'));
                    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
                }),
            });
            // The champion dialog comes first and the hall of fame second, in the order the script
            // expects. The 600.0 seconds match the "00:10:00.0" finish time.
            outcome =
                CheckForChampion(fame, state, 600.0,
                                 ChampionHooksFor(nullptr, fame, state, dialogs, File()), File());
            QVERIFY(script.Done());
        }
        QCOMPARE(outcome.place, 2);
        QCOMPARE(prefilled, QStringLiteral("Zed"));
        QCOMPARE(tab, 1);
        // The new row's date is today's, formatted as dd.MM.yyyy, so it is built at run time
        // instead of written into the expected rows.
        const QString today = QString::fromStdString(TodayText());
        QCOMPARE(today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(rows,
                 QStringList({"1.|Dora|04.05.2024|00:10:00.0", "2.|Anna;B|" + today + "|00:10:00.0",
                              "3.|Emil|05.05.2024|00:11:00.0"}));
        QVERIFY(state.escapeConsumed);
        HallOfFame reloaded;
        // Reloading from the file shows the confirmed name was saved at place 2 with its ";"
        // intact.
        LoadHallOfFame(reloaded, File());
        QCOMPARE(reloaded.fameName[1][2], std::string("Anna;B"));

        // Cancelled: the list shows no new time, the file is unchanged.
        const std::string bytes = ReadBytes(File());
        // Reset, so that the assertion at the end proves the cancelled path sets it again.
        state.escapeConsumed = false;
        rows.clear();
        ModalScript cancel({
            On<ChampionDialog>([](ChampionDialog* dialog) {
                QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
            }),
            On<HallOfFameDialog>([&](HallOfFameDialog* dialog) {
                for (int row = 0; row < dialog->List(1)->topLevelItemCount(); ++row)
                    rows << RowTexts(dialog->List(1), row).at(1);
                dialog->reject();
            }),
        });
        // One second would beat every Mittel time. Once cancelled, the list still reads Dora,
        // Anna;B, Emil.
        state.finishTime = "00:00:01.0";
        CheckForChampion(fame, state, 1.0, ChampionHooksFor(nullptr, fame, state, dialogs, File()),
                         File());
        QVERIFY(cancel.Done());
        QCOMPARE(rows, QStringList({"Dora", "Anna;B", "Emil"}));
        QCOMPARE(ReadBytes(File()), bytes);
        QVERIFY(state.escapeConsumed);
    }

    // Our own Windows-1252 table against Qt's codec, where Qt has one.
    void Windows1252AgreesWithQt() {
        QStringDecoder decoder("windows-1252");
        QStringEncoder encoder("windows-1252");
        // Some Qt builds lack this codec; the test is then skipped instead of failed.
        if (!decoder.isValid() || !encoder.isValid()) QSKIP("this Qt has no Windows-1252 codec");
        // These five bytes have no character in the codec, so they are left out of the comparison.
        const QList<int> unassigned{0x81, 0x8D, 0x8F, 0x90, 0x9D};
        for (int byte = 0; byte < 256; ++byte) {
            if (unassigned.contains(byte)) continue;
            const char raw = static_cast<char>(byte);
            const QString qt = decoder.decode(QByteArrayView(&raw, 1));
            QCOMPARE(qt.size(), 1);
            QCOMPARE(static_cast<char32_t>(qt.at(0).unicode()),
                     Windows1252Character(static_cast<unsigned char>(byte)));
            const QByteArray back = encoder.encode(qt);
            QCOMPARE(back.size(), 1);
            QCOMPARE(Windows1252Byte(qt.at(0).unicode()), byte);
        }
    }
};

} // namespace rg

// QTEST_MAIN creates the QApplication and runs every private slot in declaration order, calling
// init() before each.
QTEST_MAIN(rg::HallOfFameDialogTest)
#include "HallOfFameDialogTest.moc"
