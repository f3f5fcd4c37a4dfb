// The slot dialog on its own: captions, the preselected option, the key rules, clicks, cancelling.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "QtDialogs.h"
#include "SlotDialog.h"

namespace rg {

class SlotDialogTest : public QObject {
    Q_OBJECT

    // Shows the dialog without running it modally, so key and mouse events
    // reach its controls; true once it is on the screen.
    static bool Shown(SlotDialog& dialog) {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    static int CheckedOption(const SlotDialog& dialog) {
        int checked = -1;
        for (int slot = 0; slot < 4; ++slot)
            if (dialog.Option(slot)->isChecked()) checked = checked == -1 ? slot : -2;
        return checked;
    }

  private slots:
    void CaptionsAndControls() {
        SlotDialog saving(nullptr, false, 0);
        QCOMPARE(saving.windowTitle(), QStringLiteral("Sichern unter ..."));
        SlotDialog loading(nullptr, true, 0);
        QCOMPARE(loading.windowTitle(), QStringLiteral("Welches Brett laden?"));
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(loading.Option(slot)->objectName(), QStringLiteral("opt%1").arg(slot + 1));
        QCOMPARE(loading.ConfirmButton()->objectName(), QStringLiteral("cmd1"));
        QCOMPARE(loading.CancelButton()->objectName(), QStringLiteral("cmd2"));
        QVERIFY(!loading.Chosen().has_value());
    }

    // The option of boardSlot is checked and has the focus; a slot outside
    // 0..3 checks none. Checking it is no click: nothing is confirmed.
    void PreselectedOption() {
        for (int slot = 0; slot < 4; ++slot) {
            SlotDialog dialog(nullptr, true, slot);
            QCOMPARE(CheckedOption(dialog), slot);
            QVERIFY(Shown(dialog));
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QCOMPARE(QApplication::focusWidget(), dialog.Option(slot));
            QVERIFY(!dialog.Chosen().has_value());
            QVERIFY(dialog.isVisible());
        }
        SlotDialog outside(nullptr, false, 7);
        QCOMPARE(CheckedOption(outside), -1);
    }

    // A character typed on an option confirms: "1".."4" that slot, Enter the
    // focused option's, any other character the preselected slot.
    void KeysOnTheOptions() {
        struct KeyCase {
            const char* name;
            int preselected;
            int focused; // the option the key goes to, 0..3
            char character;
            Qt::Key key; // used when character is 0
            int chosen;
        };
        const KeyCase cases[] = {
            {"3 on opt1", 0, 0, '3', Qt::Key_unknown, 2},
            {"3 on opt2", 0, 1, '3', Qt::Key_unknown, 2},
            {"3 on opt3", 3, 2, '3', Qt::Key_unknown, 2},
            {"3 on opt4", 1, 3, '3', Qt::Key_unknown, 2},
            {"1", 3, 3, '1', Qt::Key_unknown, 0},
            {"4", 0, 0, '4', Qt::Key_unknown, 3},
            {"5 is another character", 1, 0, '5', Qt::Key_unknown, 1},
            {"Enter on opt2", 3, 1, 0, Qt::Key_Return, 1},
            {"keypad Enter on opt4", 0, 3, 0, Qt::Key_Enter, 3},
            {"a letter", 2, 0, 'x', Qt::Key_unknown, 2},
            {"a blank", 3, 1, ' ', Qt::Key_unknown, 3},
        };
        for (const KeyCase& c : cases) {
            SlotDialog dialog(nullptr, true, c.preselected);
            QVERIFY2(Shown(dialog), c.name);
            if (c.character != 0)
                QTest::keyClick(dialog.Option(c.focused), c.character);
            else
                QTest::keyClick(dialog.Option(c.focused), c.key);
            QVERIFY2(dialog.Chosen() == c.chosen, c.name);
            QVERIFY2(dialog.result() == QDialog::Accepted, c.name);
            QVERIFY2(!dialog.isVisible(), c.name);
            QVERIFY2(CheckedOption(dialog) == c.chosen, c.name);
        }
    }

    // A click on an option confirms it at once, the checked one too; cmd1
    // confirms the checked option.
    void Clicks() {
        for (int slot = 0; slot < 4; ++slot) {
            SlotDialog dialog(nullptr, false, 0);
            QVERIFY(Shown(dialog));
            // On the round mark: a radio button answers only on its mark and
            // its caption.
            QTest::mouseClick(dialog.Option(slot), Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, dialog.Option(slot)->height() / 2));
            QCOMPARE(dialog.Chosen(), std::optional<int>(slot));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        {
            SlotDialog dialog(nullptr, false, 1);
            QVERIFY(Shown(dialog));
            QTest::mouseClick(dialog.ConfirmButton(), Qt::LeftButton);
            QCOMPARE(dialog.Chosen(), std::optional<int>(1));
        }
        {
            SlotDialog dialog(nullptr, false, 1);
            QVERIFY(Shown(dialog));
            dialog.Option(2)->setChecked(true);
            QVERIFY(dialog.isVisible()); // checking is not clicking
            QTest::mouseClick(dialog.ConfirmButton(), Qt::LeftButton);
            QCOMPARE(dialog.Chosen(), std::optional<int>(2));
        }
    }

    // cmd2, Escape and the close box cancel: nothing is chosen.
    void Cancelling() {
        const char* const ways[] = {"cmd2", "Escape", "close"};
        for (const char* way : ways) {
            SlotDialog dialog(nullptr, false, 2);
            QVERIFY2(Shown(dialog), way);
            if (QByteArray(way) == "cmd2")
                QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            else if (QByteArray(way) == "Escape")
                QTest::keyClick(dialog.Option(2), Qt::Key_Escape);
            else
                QVERIFY2(dialog.close(), way);
            QVERIFY2(!dialog.Chosen().has_value(), way);
            QVERIFY2(dialog.result() == QDialog::Rejected, way);
            QVERIFY2(!dialog.isVisible(), way);
        }
    }

    // Keys on the focused buttons: Return (and keypad Enter) on OK confirms
    // the checked option, on Abbrechen cancels; Escape cancels on either.
    void KeysOnTheButtons() {
        struct ButtonCase {
            const char* name;
            bool onConfirm; // else on cancel
            Qt::Key key;
            std::optional<int> chosen;
        };
        const ButtonCase cases[] = {
            {"Return on OK", true, Qt::Key_Return, 1},
            {"Enter on OK", true, Qt::Key_Enter, 1},
            {"Escape on OK", true, Qt::Key_Escape, std::nullopt},
            {"Return on Abbrechen", false, Qt::Key_Return, std::nullopt},
            {"Escape on Abbrechen", false, Qt::Key_Escape, std::nullopt},
        };
        for (const ButtonCase& c : cases) {
            SlotDialog dialog(nullptr, true, 3);
            QVERIFY2(Shown(dialog), c.name);
            QVERIFY2(QTest::qWaitForWindowActive(&dialog), c.name);
            // The player checks another option with the keyboard's focus
            // elsewhere, then tabs to the button.
            dialog.Option(1)->setChecked(true);
            QPushButton* button = c.onConfirm ? dialog.ConfirmButton() : dialog.CancelButton();
            button->setFocus(Qt::TabFocusReason);
            QVERIFY2(button->hasFocus(), c.name);
            QTest::keyClick(button, c.key,
                            c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY2(!dialog.isVisible(), c.name);
            QVERIFY2(dialog.Chosen() == c.chosen, c.name);
            QVERIFY2(dialog.result() == (c.chosen ? QDialog::Accepted : QDialog::Rejected), c.name);
        }
    }

    // The modal dialog as the game runs it, answered from inside its own
    // event loop: a key on the focused option, or the close box.
    void ModalThroughTheGameDialogs() {
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QtDialogs dialogs(&owner);

        QString caption;
        QString focused; // the dialog is gone after ChooseSlot: keep the name only
        QTimer::singleShot(0, &owner, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal->focusWidget() == nullptr) return;
            caption = modal->windowTitle();
            focused = modal->focusWidget()->objectName();
            QTest::keyClick(modal->focusWidget(), '3');
        });
        QCOMPARE(dialogs.ChooseSlot(false, 1), std::optional<int>(2));
        QCOMPARE(caption, QStringLiteral("Sichern unter ..."));
        QCOMPARE(focused, QStringLiteral("opt2"));

        QTimer::singleShot(0, &owner, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            caption = modal->windowTitle();
            modal->close();
        });
        QCOMPARE(dialogs.ChooseSlot(true, 3), std::nullopt);
        QCOMPARE(caption, QStringLiteral("Welches Brett laden?"));
    }
};

} // namespace rg

QTEST_MAIN(rg::SlotDialogTest)
#include "SlotDialogTest.moc"
