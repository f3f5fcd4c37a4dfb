// Saving a board and the hall of fame onto a read-only disk, a full disk, and a folder in place.
// The old file must stay, the player be told once, nothing else change, no temporary file remain.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "ChampionDialog.h"
#include "FameDialogs.h"
#include "GameHarness.h"
#include "HallOfFame.h"
#include "HallOfFameDialog.h"
#include "ModalAnswers.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;

enum class Failure {
    ReadOnly,  // the folder lies on a file system mounted read-only
    Full,      // the file system has no room for the new copy
    Directory, // a folder stands where the file was
};

} // namespace
} // namespace rg

Q_DECLARE_METATYPE(rg::Failure)

namespace rg {
namespace {

// The reason each failure must be reported with.
std::string ReasonFor(Failure failure) {
    switch (failure) {
    case Failure::ReadOnly:
        return "Der Datenträger ist schreibgeschützt.";
    case Failure::Full:
        return "Der Datenträger ist voll.";
    case Failure::Directory:
        return "An seiner Stelle steht ein Verzeichnis.";
    }
    return {};
}

// The error the save must fail with.
std::errc ErrorFor(Failure failure) {
    switch (failure) {
    case Failure::ReadOnly:
        return std::errc::read_only_file_system;
    case Failure::Full:
        return std::errc::no_space_on_device;
    case Failure::Directory:
        return std::errc::is_a_directory;
    }
    return {};
}

// A scratch folder for one case. For a read-only or a full file system a small
// tmpfs is mounted on it: the tests run as root, and root writes through any
// permission bits, so a read-only mount is the only way to have a write
// refused. Mounting needs root (or CAP_SYS_ADMIN); when it is refused the
// caller skips. The mount is always taken down again, also after a failed
// check, by the destructor.
class ScratchDisk {
  public:
    ScratchDisk() = default;
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;
    ~ScratchDisk() { Unmount(); }

    bool Valid() const { return folder_.isValid(); }
    QString Path() const { return folder_.path(); }

    // Mounts a tmpfs of the given size; on failure *why holds the reason.
    bool Mount(int kilobytes, QString* why) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", Native(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        mounted_ = true;
        return true;
    }
    bool RemountReadOnly() {
        return ::mount(nullptr, Native(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       nullptr) == 0;
    }
    // Writable again, with room for the given size.
    bool RemountWritable(int kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        return ::mount(nullptr, Native(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                       options.c_str()) == 0;
    }
    void Unmount() {
        // Detached even while busy, so a test that failed while a file was
        // still open does not leave the mount behind.
        if (mounted_) ::umount2(Native(), MNT_DETACH);
        mounted_ = false;
    }

  private:
    const char* Native() {
        native_ = QFile::encodeName(folder_.path());
        return native_.constData();
    }

    QTemporaryDir folder_;
    QByteArray native_;
    bool mounted_ = false;
};

// The bytes free to an ordinary file on the file system of the current folder.
qint64 FreeBytes() {
    struct statvfs info {};
    if (::statvfs(".", &info) != 0) return -1;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

// Fills the file system of the current folder to the last byte with the file name.
bool FillUp(const char* name) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'x');
    bool full = false;
    for (std::size_t size = block.size(); size > 0;) {
        const ssize_t put = ::write(fd, block.data(), size);
        if (put < 0 && errno == ENOSPC) {
            // Down to single bytes, so that not even a short line fits.
            if (size == 1) {
                full = true;
                break;
            }
            size /= 2;
        } else if (put < 0) {
            break;
        }
    }
    ::close(fd);
    return full;
}

QByteArray ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry of the current folder, hidden ones included (a temporary file
// of a save begins with a dot), with the size of each file and the content of
// a folder one level down.
QStringList Listing() {
    QStringList entries;
    const QDir here;
    for (const QFileInfo& entry : here.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            const QStringList inside = QDir(entry.filePath())
                                           .entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Name);
            entries << entry.fileName() + QStringLiteral("/[") + inside.join(QLatin1Char(',')) +
                           QLatin1Char(']');
        } else {
            entries << entry.fileName() + QLatin1Char(' ') + QString::number(entry.size());
        }
    }
    return entries;
}

// Puts a folder where the file was, with a file of its own inside, whose
// bytes the test compares afterwards.
bool ReplaceByFolder(const QString& name) {
    QFile::remove(name);
    QDir here;
    if (!here.mkdir(name)) return false;
    QFile inside(name + QStringLiteral("/notiz.txt"));
    return inside.open(QIODevice::WriteOnly) && inside.write("nicht anfassen\n") == 15;
}

// What must be kept: the old file's bytes, or for a folder the bytes of the
// file inside it.
QByteArray KeptBytes(const QString& name, Failure failure) {
    return ReadAll(failure == Failure::Directory ? name + QStringLiteral("/notiz.txt") : name);
}

void SetPlace(HallOfFame& fame, int d, int place, const std::string& name, const std::string& date,
              const std::string& time) {
    fame.fameName[d][place] = name;
    fame.fameDate[d][place] = date;
    fame.fameTime[d][place] = time;
}

// Entries in three lists; Schwer has three places, the third of which a
// time of 00:05:00.0 takes.
HallOfFame PreviousFame() {
    HallOfFame fame;
    SetPlace(fame, 0, 1, "Anna", "01.05.2024", "00:03:07.4");
    SetPlace(fame, 1, 1, "Dora", "04.05.2024", "00:10:00.0");
    SetPlace(fame, 2, 1, "Jörg", "06.05.2024", "00:02:00.0");
    SetPlace(fame, 2, 2, "Käthe", "07.05.2024", "00:04:00.0");
    SetPlace(fame, 2, 3, "Ulf", "08.05.2024", "00:06:00.0");
    return fame;
}

bool SameTables(const HallOfFame& a, const HallOfFame& b) {
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place)
            if (a.fameName[d][place] != b.fameName[d][place] ||
                a.fameDate[d][place] != b.fameDate[d][place] ||
                a.fameTime[d][place] != b.fameTime[d][place])
                return false;
    return true;
}

const QString kBoardFile = QStringLiteral("brett.rgt");
const QString kFameFile = QStringLiteral("Champions.Rhm");
const char* const kFiller = "platzhalter.bin";

} // namespace

class FailingDiskTest : public QObject {
    Q_OBJECT

    QString startFolder_;
    std::unique_ptr<ScratchDisk> disk_;

    // Mounts the small tmpfs a read-only or a full file system needs on a
    // fresh scratch folder. Returns why it cannot, for the case to be skipped;
    // the folder in place of the file needs no mount.
    QString MountFor(Failure failure) {
        QString why;
        if (failure == Failure::Directory || disk_->Mount(64, &why)) return {};
        return QStringLiteral("cannot mount a tmpfs (%1): this case needs root or CAP_SYS_ADMIN")
            .arg(why);
    }

    // Takes the failure away again, so the next save can succeed.
    void Repair(Failure failure, const QString& name) {
        if (failure == Failure::Directory)
            QVERIFY(QDir(name).removeRecursively());
        else
            QVERIFY(disk_->RemountWritable(256));
    }

    static void AddFailures() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("read-only file system") << Failure::ReadOnly;
        QTest::newRow("full file system") << Failure::Full;
        QTest::newRow("folder in place of the file") << Failure::Directory;
    }

  private slots:
    void init() { startFolder_ = QDir::currentPath(); }
    void cleanup() {
        // Out of the scratch folder first, then the mount comes down.
        QDir::setCurrent(startFolder_);
        disk_.reset();
    }

    void SavingABoard_data() { AddFailures(); }

    // Through the game: menu 21 from Idle, then the Sichern button in the
    // play loop it enters. Each refused save shows one message with the file
    // and the reason; the old file, the folder and the board stay as they
    // were. Once the disk is mended the same button saves, and the slot the
    // failed saves did not touch still holds the old board.
    void SavingABoard() {
        QFETCH(Failure, failure);
        // 64 KiB hold one board file (48,729 bytes) but not a second copy.
        disk_ = std::make_unique<ScratchDisk>();
        QVERIFY(disk_->Valid());
        if (const QString refused = MountFor(failure); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(QDir::setCurrent(disk_->Path()));

        const Board previous = fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(11), 40, 5);
        RandomSource random(3);
        QVERIFY(SaveBoardSlot(previous, kBoardFile.toStdString(), 1, random).ok);
        switch (failure) {
        case Failure::ReadOnly:
            QVERIFY(disk_->RemountReadOnly());
            break;
        case Failure::Full:
            QVERIFY2(FreeBytes() < kBoardFileSize, qPrintable(QString::number(FreeBytes())));
            break;
        case Failure::Directory:
            QVERIFY(ReplaceByFolder(kBoardFile));
            break;
        }
        const QByteArray keptBytes = KeptBytes(kBoardFile, failure);
        const QStringList listing = Listing();

        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger(); // a new Leicht game on the board
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        const std::uint64_t board = fixtures::Digest(game.board);
        QVERIFY(board != fixtures::Digest(previous));

        const std::string expected = "Das Brett konnte nicht in \"brett.rgt\" gesichert werden.\n" +
                                     ReasonFor(failure) + "\nDie bisherige Datei ist unverändert.";
        const auto verifyRefused = [&](std::size_t messages) {
            QCOMPARE(game.dialogs.asked.size(), messages);
            const AskedMessage& message = game.dialogs.asked.back();
            QVERIFY(message.icon == MessageIcon::Exclamation);
            QCOMPARE(QString::fromStdString(message.text), QString::fromStdString(expected));
            QCOMPARE(message.buttons, std::string("&OK"));
            QCOMPARE(fixtures::Digest(game.board), board);
            QVERIFY(fixtures::SharedCopiesEqual(game.board));
            QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
            QCOMPARE(KeptBytes(kBoardFile, failure), keptBytes);
            QCOMPARE(Listing(), listing); // no temporary file left behind
        };

        game.dialogs.slotAnswers = {2};
        game.window.MenuAction(21)->trigger();
        QCOMPARE(game.dialogs.slotQuestions.size(), std::size_t(1));
        verifyRefused(1);
        if (QTest::currentTestFailed()) return;

        game.dialogs.slotAnswers = {0};
        game.Click(150, 60); // Sichern
        QCOMPARE(game.dialogs.slotQuestions.size(), std::size_t(2));
        verifyRefused(2);
        if (QTest::currentTestFailed()) return;

        Repair(failure, kBoardFile);
        if (QTest::currentTestFailed()) return;
        game.dialogs.slotAnswers = {0};
        game.Click(150, 60);
        QCOMPARE(game.dialogs.slotQuestions.size(), std::size_t(3));
        QCOMPARE(game.dialogs.asked.size(), std::size_t(2)); // no new message
        Board reread;
        QVERIFY(LoadBoardSlot(reread, kBoardFile.toStdString(), 0) ==
                LoadOutcome::LoadedWithCandidates);
        QCOMPARE(fixtures::Digest(reread), board);
        if (failure != Failure::Directory) {
            QVERIFY(LoadBoardSlot(reread, kBoardFile.toStdString(), 1) ==
                    LoadOutcome::LoadedWithCandidates);
            QCOMPARE(fixtures::Digest(reread), fixtures::Digest(previous));
        }
        QCOMPARE(QDir()
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .filter(QStringLiteral(".tmp")),
                 QStringList());
    }

    void SavingTheHallOfFame_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("clearing"); // "&Löschen" in the list instead of a new champion
        for (bool clearing : {false, true}) {
            const char* how = clearing ? "list cleared" : "new champion";
            QTest::addRow("%s, read-only file system", how) << Failure::ReadOnly << clearing;
            QTest::addRow("%s, full file system", how) << Failure::Full << clearing;
            QTest::addRow("%s, folder in place of the file", how) << Failure::Directory << clearing;
        }
    }

    // A new champion (through the real champion and list dialogs, wired as the
    // game wires them) or a cleared list, saved onto a failing disk: one
    // message with the file and the reason, shown before the list; the old
    // file and the folder stay. The tables keep what the player did (the new
    // entry, the cleared list), so the list shows it and a later save that
    // succeeds writes it; nothing else in them changes.
    void SavingTheHallOfFame() {
        QFETCH(Failure, failure);
        QFETCH(bool, clearing);
        disk_ = std::make_unique<ScratchDisk>();
        QVERIFY(disk_->Valid());
        if (const QString refused = MountFor(failure); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(QDir::setCurrent(disk_->Path()));

        const HallOfFame previous = PreviousFame();
        QVERIFY(SaveHallOfFame(previous).ok);
        switch (failure) {
        case Failure::ReadOnly:
            QVERIFY(disk_->RemountReadOnly());
            break;
        case Failure::Full:
            QVERIFY(FillUp(kFiller));
            QVERIFY2(FreeBytes() == 0, qPrintable(QString::number(FreeBytes())));
            break;
        case Failure::Directory:
            QVERIFY(ReplaceByFolder(kFameFile));
            break;
        }
        const QByteArray keptBytes = KeptBytes(kFameFile, failure);
        const QStringList listing = Listing();

        HallOfFame fame;
        QVERIFY(LoadHallOfFame(fame) == (failure == Failure::Directory ? FameLoadOutcome::Unreadable
                                                                       : FameLoadOutcome::Loaded));
        if (failure == Failure::Directory) fame = previous; // as held before the folder came
        GameState state;
        state.difficulty = 2;
        state.finishTime = "00:05:00.0";
        FakeDialogs dialogs;
        dialogs.answers = {1}; // "&JA" to "Wirklich löschen?"

        // Each list dialog records the names it shows and how many messages
        // had been shown when it came up.
        std::vector<QStringList> shownLists;
        std::vector<std::size_t> messagesBeforeList;
        bool clearPressed = false;
        ModalAnswers answers({
            [](QDialog* dialog) {
                auto* champion = dynamic_cast<ChampionDialog*>(dialog);
                if (!champion) return false;
                champion->NameEdit()->setText(QStringLiteral("Lena"));
                QTest::mouseClick(champion->ConfirmButton(), Qt::LeftButton);
                return true;
            },
            [&](QDialog* dialog) {
                auto* list = dynamic_cast<HallOfFameDialog*>(dialog);
                if (!list) return false;
                shownLists.push_back(ListedNames(list->List(2)));
                messagesBeforeList.push_back(dialogs.asked.size());
                if (clearing && !clearPressed) {
                    clearPressed = true;
                    list->Tabs()->setCurrentIndex(2);
                    QTest::mouseClick(list->ClearButton(), Qt::LeftButton);
                } else {
                    QTest::mouseClick(list->OkButton(), Qt::LeftButton);
                }
                return true;
            },
        });

        HallOfFame expected = fame;
        if (clearing) {
            ShowHallOfFameDialog(nullptr, fame, state, dialogs);
            ClearFameList(expected, 2);
            QCOMPARE(shownLists.size(), std::size_t(2));
            QCOMPARE(shownLists[0], QStringList({"Jörg", "Käthe", "Ulf"}));
            QCOMPARE(shownLists[1], QStringList());
            QCOMPARE(messagesBeforeList[1], std::size_t(2)); // the question, then the failure
            QCOMPARE(dialogs.asked.front().text, std::string("Wirklich löschen?"));
        } else {
            const ChampionOutcome outcome = CheckForChampion(
                fame, state, 300.0, ChampionHooksFor(nullptr, fame, state, dialogs));
            QCOMPARE(outcome.place, 3);
            QVERIFY(outcome.confirmed);
            QVERIFY(!outcome.saved.ok);
            QVERIFY2(outcome.saved.error == ErrorFor(failure),
                     outcome.saved.error.message().c_str());
            SetPlace(expected, 2, 4, "Ulf", "08.05.2024", "00:06:00.0");
            SetPlace(expected, 2, 3, "Lena", TodayText(), "00:05:00.0");
            QCOMPARE(shownLists.size(), std::size_t(1));
            QCOMPARE(shownLists[0], QStringList({"Jörg", "Käthe", "Lena", "Ulf"}));
            QCOMPARE(messagesBeforeList[0], std::size_t(1));
        }
        QCOMPARE(answers.Stray(), 0);
        QVERIFY(state.escapeConsumed);

        // Exactly one failure message, naming the file and the reason.
        std::vector<AskedMessage> failures;
        for (const AskedMessage& message : dialogs.asked)
            if (message.icon == MessageIcon::Exclamation) failures.push_back(message);
        QCOMPARE(failures.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(failures.front().text),
                 QString::fromStdString("Die Ruhmeshalle konnte nicht in \"Champions.Rhm\" "
                                        "gesichert werden.\n" +
                                        ReasonFor(failure) +
                                        "\nDie bisherige Datei ist unverändert."));
        QCOMPARE(dialogs.asked.size(), std::size_t(clearing ? 2 : 1));

        QCOMPARE(KeptBytes(kFameFile, failure), keptBytes);
        QCOMPARE(Listing(), listing); // no temporary file left behind
        QVERIFY(SameTables(fame, expected));

        // Mended, a save writes what the tables hold.
        Repair(failure, kFameFile);
        if (QTest::currentTestFailed()) return;
        if (failure == Failure::Full) QVERIFY(QFile::remove(QString::fromLatin1(kFiller)));
        QVERIFY(SaveHallOfFame(fame).ok);
        HallOfFame reread;
        QVERIFY(LoadHallOfFame(reread) == FameLoadOutcome::Loaded);
        QVERIFY(SameTables(reread, expected));
    }
};

} // namespace rg

QTEST_MAIN(rg::FailingDiskTest)
#include "FailingDiskTest.moc"
