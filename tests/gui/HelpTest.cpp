// The help offscreen: topics in the help window, the error for a missing topic, keyword sections
// of the old-style help, the information form with its close button, close box and help link.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "FakeDialogs.h"
#include "HelpFiles.h"
#include "HelpSystem.h"
#include "HelpWindow.h"
#include "InformationForm.h"
#include "LoopTables.h"
#include "Menu.h"
#include "QtHelpSystem.h"

namespace rg {

namespace {

// The help folder as installed with the program's data; RG_DATA_DIR is a string literal joined to
// "/help" at compile time.
const QString kShippedHelp = QStringLiteral(RG_DATA_DIR "/help");
const QString kOverview = QStringLiteral("Übersicht.htm");
const QString kExplanation = QStringLiteral("Erklärung.htm");

// Injected as the platform version: with kVista the help system uses the HTML help, with kXp it
// uses the old style, as the tests below check through UsesHtmlHelp().
constexpr std::uint32_t kVista = PackVersion(true, 6, 0, 6000);
constexpr std::uint32_t kXp = PackVersion(true, 5, 1, 2600);

// Every address the help asked to open in the browser.
struct OpenedUrls {
    // Every URL handed to the browser opener, in call order.
    std::vector<QUrl> urls;
    // The opener records the URL and reports success. It captures this, so the OpenedUrls must
    // outlive any help system or form given the opener.
    UrlOpener Opener() {
        return [this](const QUrl& url) {
            urls.push_back(url);
            return true;
        };
    }
};

// Runs action on the modal form once it is shown. A form that the action
// does not close is closed after five seconds, so the test fails instead
// of hanging.
class ModalDriver {
  public:
    // Polls every 10 ms and runs the action once, on the first modal dialog seen. A single-shot
    // 5000 ms watchdog closes any modal widget still active and sets timedOut.
    explicit ModalDriver(std::function<void(QDialog*)> action) : action_(std::move(action)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // acted_ guards against running the action twice, including on a later modal dialog
            // during the same test.
            if (!form || acted_) return;
            acted_ = true;
            action_(form);
        });
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            if (QWidget* form = QApplication::activeModalWidget()) {
                timedOut = true;
                form->close();
            }
        });
        poll_.start(10);
        watchdog_.setSingleShot(true);
        watchdog_.start(5000);
    }
    bool acted() const { return acted_; }
    bool timedOut = false;

  private:
    std::function<void(QDialog*)> action_;
    QTimer poll_, watchdog_;
    bool acted_ = false;
};

// The block under viewport point (8, 8) is the first line visible after scrolling. Tests use it to
// see which section was scrolled to the top.
QString TextAtTopOf(HelpWindow& viewer) {
    return viewer.cursorForPosition(QPoint(8, 8)).block().text();
}

// QVERIFY inside this helper only returns from the helper on failure; the failure is still
// recorded for the running test.
void CopyPage(const QString& name, const QString& toDirectory) {
    QVERIFY(QFile::copy(QDir(kShippedHelp).filePath(name), QDir(toDirectory).filePath(name)));
}

// The source of a shipped page, as written (markup included).
QString PageSource(const QString& name) {
    QFile page(QDir(kShippedHelp).filePath(name));
    // An unreadable page gives an empty string, which callers reject before searching it.
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

// A menu caption as the help names it: without the access-key "&" and the
// shortcut after the tab.
QString CaptionInHelp(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    return text.left(text.indexOf(QLatin1Char('\t'))).remove(QLatin1Char('&'));
}

// The name on a German keyboard under which the help names a key of the
// loops' key tables; empty for a key the help has no name for yet.
QString KeyNameInHelp(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return QString(QChar(virtualKey));
    if (virtualKey >= '0' && virtualKey <= '9') return QString(QChar(virtualKey));
    if (virtualKey >= 96 && virtualKey <= 105) return QString(QChar('0' + virtualKey - 96));
    switch (virtualKey) {
    case 8:
        return QStringLiteral("Rücktaste");
    case 13:
        return QStringLiteral("Eingabe");
    case kKeyEscape:
        return QStringLiteral("Escape");
    case 32:
        return QStringLiteral("Leertaste");
    case 35:
        return QStringLiteral("Ende");
    case 36:
        return QStringLiteral("Pos1");
    case 37:
    case 38:
    case 39:
    case 40:
        return QStringLiteral("Pfeiltasten");
    case 46:
        return QStringLiteral("Entf");
    default:
        // An empty result makes the key test fail with a message asking for a name here.
        return {};
    }
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    // With the version of the running system, the HTML help is chosen, and a help system built
    // without injected options agrees.
    void PlatformVersionChoosesTheHtmlHelp() {
        QVERIFY(UseHtmlHelp(PlatformVersion()));
        QWidget owner;
        FakeDialogs dialogs;
        QtHelpSystem help(&owner, dialogs);
        QVERIFY(help.UsesHtmlHelp());
    }

    // The Vista version selects the HTML help. The viewer starts hidden and opens at the top of
    // the overview.
    void HtmlTopicsAreShownInTheHelpWindow() {
        QWidget owner;
        FakeDialogs dialogs;
        OpenedUrls opened;
        QtHelpSystem help(&owner, dialogs,
                          {{kShippedHelp}, opened.Opener(), [] { return kVista; }});
        HelpWindow& viewer = help.Viewer();
        QVERIFY(!viewer.isVisible());

        help.ShowInstructions();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Rautengitter – Hilfe"));
        QCOMPARE(viewer.documentTitle(), QStringLiteral("Rautengitter – Übersicht"));
        QCOMPARE(viewer.source().fileName(), kOverview);
        QCOMPARE(viewer.verticalScrollBar()->value(), 0);
        // Every menu item is described, with its real umlauts.
        const QString overview = viewer.toPlainText();
        for (const char* item :
             {"Neues Spiel",   "Spielstart",    "Neustart",         "Spieldruck",
              "Beenden",       "lade Brett",    "sichere Brett",    "Brett lösen",
              "Brett löschen", "Brett drucken", "Brett mischen",    "Eigenes Brett",
              "Leicht",        "Mittel",        "Schwer",           "Extrem",
              "Zahlen",        "Buchstaben",    "Zeige Kandidaten", "Rätsel-Symmetrie",
              "Ruhmeshalle",   "Anleitung",     "über Rautengitter"})
            QVERIFY2(overview.contains(QString::fromUtf8(item)), item);

        // The button help replaces the overview in the same viewer window.
        help.ShowButtonHelp();
        QCOMPARE(viewer.documentTitle(), QStringLiteral("Rautengitter – Erklärung"));
        const QString explanation = viewer.toPlainText();
        for (const char* words :
             {"neun klassischen 9×9-Gittern", "12 solche gemeinsamen", "621 Felder", "Ziffernblock",
              "Rechte Maustaste", "a bis i", "Kandidaten", "Escape", "K, dann O", "Schaltflächen",
              "Zeitmessung", "Ruhmeshalle", "Zeitmessung beenden?", "Pause – weiter mit P",
              "spielstand.rgs"})
            QVERIFY2(explanation.contains(QString::fromUtf8(words)), words);

        // With the HTML help the window stays open across menu commands, and
        // the information form opens no help.
        help.BeforeMenuCommand();
        QVERIFY(viewer.isVisible());
        viewer.close();
        // The information form is accepted at once. Showing it must neither open the viewer nor
        // ask any message.
        ModalDriver driver([](QDialog* form) { form->accept(); });
        help.ShowAbout();
        QVERIFY(driver.acted());
        QVERIFY(!viewer.isVisible());
        QVERIFY(dialogs.asked.empty());
    }

    // Walks the menu tree built from the game's own definition. Each submenu needs its heading and
    // each item a bold entry in the overview's source.
    void EveryMenuItemIsDescribedInTheOverview() {
        // Taken from the menu the game builds, so that an item added to the
        // menu without its row in the overview fails here. Each menu has a
        // heading "Menü „Title“"; each item is the bold head of a row, alone
        // or in a list ("Leicht, Mittel, Schwer, Extrem").
        const QString overview = PageSource(kOverview);
        QVERIFY(!overview.isEmpty());
        int items = 0;
        // std::function lets the lambda call itself for submenu children.
        std::function<void(const MenuNode&)> check = [&](const MenuNode& node) {
            if (node.kind == MenuNode::Kind::Separator) return;
            const QString caption = CaptionInHelp(node.caption);
            // Captions are escaped, since they can hold regex characters. The item pattern also
            // allows the caption inside a bold comma list, before, between or after other names.
            const QString pattern =
                node.kind == MenuNode::Kind::Submenu
                    ? QStringLiteral("Menü „%1“").arg(QRegularExpression::escape(caption))
                    : QStringLiteral("<b>(?:[^<]*, )?%1(?:, [^<]*)?</b>")
                          .arg(QRegularExpression::escape(caption));
            QVERIFY2(overview.contains(QRegularExpression(pattern)), qPrintable(caption));
            ++items;
            for (const MenuNode& child : node.children) check(child);
        };
        for (const MenuNode& node : BuildMenu(MenuDefinition())) check(node);
        // Submenus are counted too, so the count must reach at least one per command.
        QVERIFY(items >= static_cast<int>(AllCommands().size()));
    }

    // The bold key names come from the two loop key tables, then from a fixed list for keyboard
    // play and undo.
    void EveryLoopKeyIsExplainedInTheKeyTable() {
        // Each key of the play and own-board loops is named in bold on the
        // explanation page, as the key tables there write keys.
        const QString explanation = PageSource(kExplanation);
        QVERIFY(!explanation.isEmpty());
        std::vector<int> keys;
        for (const LoopKey& key : playLoopKeys) keys.push_back(key.virtualKey);
        for (const LoopKey& key : ownBoardLoopKeys) keys.push_back(key.virtualKey);
        for (const int key : keys) {
            const QString name = KeyNameInHelp(key);
            QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no help name for key code %1 "
                                                                "(add it to KeyNameInHelp)")
                                                     .arg(key)));
            const QString bold = QStringLiteral("<b>%1</b>").arg(name);
            QVERIFY2(explanation.contains(bold), qPrintable(bold));
        }
        // The keys of keyboard play and of undo are named the same way.
        for (const char* name : {"Pfeiltasten", "Pos1", "Ende", "Entf", "Rücktaste", "Eingabe",
                                 "Leertaste", "Umschalt", "Strg", "Z", "Y", "T", "P"}) {
            const QString bold = QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(name));
            QVERIFY2(explanation.contains(bold), qPrintable(bold));
        }
    }

    // Each case fills a fresh folder and calls both entry points. A failed topic shows one fixed
    // message box and leaves the viewer hidden.
    void TopicThatCannotBeShownGivesTheErrorMessage() {
        // Which pages the help folder holds, and which entry point fails.
        struct Case {
            const char* name;
            QStringList pages;
            bool directoryNamedExplanation;
            bool overviewFails, explanationFails;
        };
        for (const Case& k : {
                 Case{"no pages", {}, false, true, true},
                 Case{"overview only", {kOverview}, false, false, true},
                 Case{"explanation only", {kExplanation}, false, true, false},
                 Case{"explanation is a folder", {kOverview}, true, false, true},
             }) {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            for (const QString& page : k.pages) CopyPage(page, folder.path());
            // A folder carrying the explanation's file name makes that topic fail even though the
            // name exists.
            if (k.directoryNamedExplanation) QVERIFY(QDir(folder.path()).mkdir(kExplanation));
            QWidget owner;
            FakeDialogs dialogs;
            QtHelpSystem help(&owner, dialogs, {{folder.path()}, nullptr, [] { return kVista; }});
            help.ShowInstructions();
            // The bools count as 0 or 1, so the asked total after both calls is the sum of the two
            // failures.
            QCOMPARE(dialogs.asked.size(), std::size_t(k.overviewFails ? 1 : 0));
            QCOMPARE(help.Viewer().isVisible(), !k.overviewFails);
            help.Viewer().close();
            help.ShowButtonHelp();
            QCOMPARE(dialogs.asked.size(), std::size_t(k.overviewFails + k.explanationFails));
            QCOMPARE(help.Viewer().isVisible(), !k.explanationFails);
            for (const AskedMessage& message : dialogs.asked) {
                QCOMPARE(message.text,
                         std::string("Error while trying to display a topic of Rautengitter.chm"));
                QCOMPARE(message.buttons, std::string("OK"));
                QCOMPARE(message.icon, MessageIcon::None);
            }
        }
    }

    // The data folder is listed first, so its own overview replaces the shipped one. Pages it
    // lacks still come from the shipped folder.
    void DataDirectoryPageWinsAndLinksFindTheShippedPages() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        {
            QFile own(QDir(data.path()).filePath(kOverview));
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write("<html><head><meta charset=\"utf-8\"><title>Eigene Übersicht</title></head>"
                      "<body><a href=\"Erklärung.htm#Tasten\">Tasten</a> "
                      "<a href=\"https://example.org/rautengitter\">Netz</a></body></html>");
        }
        QWidget owner;
        FakeDialogs dialogs;
        OpenedUrls opened;
        QtHelpSystem help(&owner, dialogs,
                          {{data.path(), kShippedHelp}, opened.Opener(), [] { return kVista; }});
        HelpWindow& viewer = help.Viewer();
        help.ShowInstructions();
        QCOMPARE(viewer.documentTitle(), QStringLiteral("Eigene Übersicht"));

        // A page link is looked up in every help folder and scrolled to its
        // section; an address on the net goes to the browser.
        emit viewer.anchorClicked(QUrl(QStringLiteral("Erklärung.htm#Tasten")));
        QCOMPARE(viewer.source().toLocalFile(), QDir(kShippedHelp).absoluteFilePath(kExplanation));
        QVERIFY(viewer.verticalScrollBar()->value() > 0);
        QVERIFY(TextAtTopOf(viewer).contains(QStringLiteral("Tasten im Spiel")));
        QVERIFY(opened.urls.empty());
        // An https link goes to the opener, and the viewer stays on the explanation page.
        emit viewer.anchorClicked(QUrl(QStringLiteral("https://example.org/rautengitter")));
        QCOMPARE(opened.urls,
                 std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/rautengitter"))});
        QCOMPARE(viewer.source().fileName(), kExplanation);
        QVERIFY(dialogs.asked.empty());
    }

    // The XP version selects the old-style help. Topics open at a keyword's section, and the
    // viewer is hidden before every menu command.
    void OldStyleHelpShowsKeywordSectionsAndClosesBeforeCommands() {
        QWidget owner;
        FakeDialogs dialogs;
        OpenedUrls opened;
        QtHelpSystem help(&owner, dialogs, {{kShippedHelp}, opened.Opener(), [] { return kXp; }});
        QVERIFY(!help.UsesHtmlHelp());
        HelpWindow& viewer = help.Viewer();

        help.ShowInstructions();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.source().fileName(), kOverview);
        // The section of "Menupunkte" is scrolled to the top of the window.
        QVERIFY(viewer.verticalScrollBar()->value() > 0);
        QVERIFY(TextAtTopOf(viewer).contains(QStringLiteral("Die Menüpunkte")));

        help.BeforeMenuCommand();
        QVERIFY(!viewer.isVisible());

        help.ShowButtonHelp();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.source().fileName(), kExplanation);
        QVERIFY(TextAtTopOf(viewer).contains(QStringLiteral("Erklärung")));
        help.BeforeMenuCommand();
        QVERIFY(!viewer.isVisible());

        // The introduction follows the information form, not before it.
        bool helpShownDuringForm = true;
        // Records whether the viewer was visible while the form was up, then ends the form with
        // cmd15.
        ModalDriver driver([&](QDialog* form) {
            helpShownDuringForm = viewer.isVisible();
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmd15")),
                              Qt::LeftButton);
        });
        help.ShowAbout();
        QVERIFY(driver.acted());
        QVERIFY(!driver.timedOut);
        QVERIFY(!helpShownDuringForm);
        QVERIFY(viewer.isVisible());
        // After the form closes, the old-style help shows index.htm at its introduction.
        QCOMPARE(viewer.source().fileName(), QStringLiteral("index.htm"));
        QVERIFY(TextAtTopOf(viewer).contains(QStringLiteral("Einführung")));
        QVERIFY(dialogs.asked.empty());
    }

    // Only the explanation page is present. The overview's keyword is not found anywhere, so
    // nothing is shown and no message is asked, while the button help still works.
    void OldStyleKeywordThatIsMissingIsIgnored() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        CopyPage(kExplanation, folder.path());
        QWidget owner;
        FakeDialogs dialogs;
        QtHelpSystem help(&owner, dialogs, {{folder.path()}, nullptr, [] { return kXp; }});
        help.ShowInstructions(); // "Menupunkte" is in no page of this folder
        QVERIFY(!help.Viewer().isVisible());
        help.ShowButtonHelp();
        QVERIFY(help.Viewer().isVisible());
        QVERIFY(dialogs.asked.empty());
    }

    // Run twice, ending the form once with cmd15 and once with the close box. The checks must hold
    // for both.
    void InformationFormEndsByCmd15AndByItsCloseBox() {
        for (const bool byCloseBox : {false, true}) {
            QWidget owner;
            owner.resize(300, 200);
            owner.move(10, 20);
            owner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
            FakeDialogs dialogs;
            QtHelpSystem help(&owner, dialogs, {{kShippedHelp}, nullptr, [] { return kVista; }});
            QString name, title, gameName;
            QPoint place;
            bool modal = false, ownerBlocked = false;
            ModalDriver driver([&](QDialog* form) {
                name = form->objectName();
                title = form->windowTitle();
                place = form->pos();
                modal = form->isModal();
                // A form whose parent is the owner blocks that owner while modal.
                ownerBlocked = form->parentWidget() == &owner;
                for (const QLabel* label : form->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("Rautengitter XP")))
                        gameName = label->text();
                if (byCloseBox)
                    form->close();
                else
                    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmd15")),
                                      Qt::LeftButton);
            });
            help.ShowAbout();
            QVERIFY(driver.acted());
            QVERIFY(!driver.timedOut);
            QCOMPARE(name, QStringLiteral("Inf"));
            QCOMPARE(title, QStringLiteral("Über Rautengitter"));
            QCOMPARE(gameName, QStringLiteral("Rautengitter XP V5.0m"));
            QVERIFY(modal);
            QVERIFY(ownerBlocked);
            // The form opens at the owner's frame corner plus (400, 218), here with the owner
            // placed at (10, 20).
            QCOMPARE(place, owner.frameGeometry().topLeft() + QPoint(400, 218));
            // No modal widget may remain after the form ends, whichever way it was closed.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // The owner is placed at (700, 720) without being shown, so that the form's offset would cross
    // the lower right edge. The form is pushed back so its far edges touch the available area's
    // edges.
    void InformationFormStaysOnTheScreen() {
        QWidget owner;
        owner.resize(300, 200);
        owner.move(700, 720);
        FakeDialogs dialogs;
        InformationForm form(&owner, {kShippedHelp}, nullptr);
        form.PlaceBesideOwner();
        const QRect screen = owner.screen()->availableGeometry();
        QVERIFY(screen.contains(QRect(form.pos(), form.size())));
        // QRect's right() is the last pixel inside, so right() + 1 - width is the x that puts the
        // form's right edge on the screen's edge.
        QCOMPARE(form.pos().x(), screen.right() + 1 - form.width());
        QCOMPARE(form.pos().y(), screen.bottom() + 1 - form.height());
    }

    // The help link opens index.htm when present, else the overview page, and nothing when the
    // folder has no pages.
    void LinkLabelOpensTheHelpIndexInTheBrowser() {
        QTemporaryDir overviewOnly, empty;
        QVERIFY(overviewOnly.isValid() && empty.isValid());
        CopyPage(kOverview, overviewOnly.path());
        struct Case {
            const char* name;
            QString folder;
            QString opens; // empty: nothing is opened
        };
        for (const Case& k : {
                 Case{"shipped help", kShippedHelp,
                      QDir(kShippedHelp).absoluteFilePath("index.htm")},
                 Case{"no index", overviewOnly.path(),
                      QDir(overviewOnly.path()).absoluteFilePath(kOverview)},
                 Case{"no pages", empty.path(), QString()},
             }) {
            QWidget owner;
            OpenedUrls opened;
            InformationForm form(&owner, {k.folder}, opened.Opener());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The label is found by its object name lbl28 and must be the same widget HelpLink()
            // returns.
            ClickLabel* link = form.findChild<ClickLabel*>(QStringLiteral("lbl28"));
            QVERIFY(link);
            QCOMPARE(link, form.HelpLink());
            QTest::mouseClick(link, Qt::LeftButton);
            if (k.opens.isEmpty()) {
                QVERIFY2(opened.urls.empty(), k.name);
            } else {
                QCOMPARE(opened.urls.size(), std::size_t(1));
                QCOMPARE(opened.urls[0], QUrl::fromLocalFile(k.opens));
            }
            // Opening the help leaves the form open.
            QVERIFY(form.isVisible());
        }
    }
};

} // namespace rg

// QTEST_MAIN builds the QApplication and runs each private slot of HelpTest in turn.
QTEST_MAIN(rg::HelpTest)
#include "HelpTest.moc"
