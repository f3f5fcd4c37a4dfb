// Tests of the shared file code: the bounded read, the locked read-modify-write with its
// permissions and its fallback into the file itself, the lock, litter, and the German reasons.
#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileResultText.h"
#include "Unprivileged.h"

namespace rg {
namespace {

namespace fs = std::filesystem;
using fixtures::Describe;
using fixtures::FailedAt;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) throw std::runtime_error("cannot write " + file.string());
}

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) info.st_ino = 0;
    return info;
}

// Runs work with the file-size limit at limit bytes, so that a write beyond
// it fails as on a full disk (EFBIG), for root too.
template <typename Work> auto WithFileSizeLimit(rlim_t limit, Work work) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = limit;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto result = work();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

// A save of fixed new content, ignoring the old.
FileResult SaveBytes(const fs::path& file, const std::string& bytes,
                     std::chrono::milliseconds wait = kLockWaitLimit) {
    return UpdateFile(
        file, 1 << 20,
        [&bytes](const FileContent*, std::string& out) -> std::error_code {
            out = bytes;
            return {};
        },
        wait);
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rg-atomicfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Reachable for the unprivileged user of the permission cases.
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    }
    void TearDown() override {
        // Folders made read-only by a case are opened up again first.
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(dir, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
            if (fs::is_directory(entry->symlink_status())) ::chmod(entry->path().c_str(), 0755);
        fs::remove_all(dir, error);
    }

    // Every name in the folder, hidden ones included.
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// Reads of every kind of path: the bytes, whether the file ended within the
// limit, and how a failure is reported.
TEST_F(AtomicFileTest, BoundedReadTable) {
    const std::string text(5000, 'a');
    WriteBytes(dir / "short", text.substr(0, 100));
    WriteBytes(dir / "exact", text.substr(0, 1000));
    WriteBytes(dir / "long", text);
    WriteBytes(dir / "empty", "");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop", dir / "loop");
    struct Case {
        const char* name;
        std::string expected;
        std::size_t size;
        bool complete;
    };
    const Case cases[] = {
        {"short", "ok", 100, true},
        {"exact", "ok", 1000, true},
        {"long", "ok", 1000, false},
        {"empty", "ok", 0, true},
        {"missing", FailedAt("read", std::errc::no_such_file_or_directory), 0, false},
        {"missing/below", FailedAt("read", std::errc::no_such_file_or_directory), 0, false},
        {"short/below", FailedAt("read", std::errc::not_a_directory), 0, false},
        {"folder", FailedAt("read", std::errc::is_a_directory), 0, false},
        {"pipe", FailedAt("read", FileError::NotAFile), 0, false},
        {"loop", FailedAt("read", std::errc::too_many_symbolic_link_levels), 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FileContent content;
        content.bytes = "stale";
        const FileResult result = ReadFileBounded(dir / k.name, 1000, content);
        EXPECT_EQ(Describe(result), k.expected);
        EXPECT_EQ(content.bytes, text.substr(0, k.size));
        EXPECT_EQ(content.complete, k.complete);
        EXPECT_EQ(result.Missing(), std::string(k.name).starts_with("missing") ||
                                        std::string(k.name) == "short/below");
    }
}

TEST_F(AtomicFileTest, UnreadableFileFailsToReadWithItsReason) {
    std::string why;
    const auto user = fixtures::FindUnprivilegedUser(why);
    if (!user) GTEST_SKIP() << why;
    const fs::path file = dir / "secret";
    WriteBytes(file, "geheim");
    fixtures::GiveTo(file, *user, 0200);
    const auto outcome = fixtures::RunUnprivileged(*user, [&file] {
        FileContent content;
        const FileResult result = ReadFileBounded(file, 100, content);
        return Describe(result) + "|" + FileFailureReason(result) + "|" + content.bytes;
    });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome,
              FailedAt("read", std::errc::permission_denied) + "|Keine Leseberechtigung.|");
}

// One case of a save: the folder and file set up beforehand (as the
// unprivileged user's where the case needs permissions to hold), the save
// (new content of 3000 bytes), and what must hold afterwards.
struct SaveCase {
    const char* name;
    bool unprivileged = false;
    unsigned folderMode = 0755;
    std::optional<unsigned> fileMode = 0644; // nothing: no file there
    bool folderInPlace = false;              // a folder stands where the file goes
    rlim_t sizeLimit = RLIM_INFINITY;        // a full disk: writes beyond fail
    std::string expected;
    bool replaced = false;   // the file holds the new content afterwards
    bool sameFile = false;   // written into the file itself (same inode)
    std::string reason = ""; // the German reason of a failure
};

TEST_F(AtomicFileTest, SaveTable) {
    std::string why;
    const auto user = fixtures::FindUnprivilegedUser(why);
    const std::string oldContent(1500, 'o'), newContent(3000, 'n');
    const SaveCase cases[] = {
        {"new file", false, 0755, std::nullopt, false, RLIM_INFINITY, "ok", true, false, ""},
        {"existing file", false, 0755, 0640, false, RLIM_INFINITY, "ok", true, false, ""},
        {"disk full", false, 0755, 0644, false, 2048, FailedAt("write", std::errc::file_too_large),
         false, false, "Die Datei wäre zu groß."},
        {"folder missing", false, 0755, std::nullopt, false, RLIM_INFINITY,
         FailedAt("write", std::errc::no_such_file_or_directory), false, false,
         "Das Verzeichnis fehlt."},
        {"folder in the file's place", false, 0755, std::nullopt, true, RLIM_INFINITY,
         FailedAt("read", std::errc::is_a_directory), false, false,
         "An seiner Stelle steht ein Verzeichnis."},
        {"unreadable file", true, 0755, 0200, false, RLIM_INFINITY,
         FailedAt("read", std::errc::permission_denied), false, false, "Keine Leseberechtigung."},
        {"write-protected file", true, 0755, 0444, false, RLIM_INFINITY,
         FailedAt("write", std::errc::permission_denied), false, false,
         "Keine Schreibberechtigung."},
        {"read-only folder", true, 0555, 0644, false, RLIM_INFINITY, "ok", true, true, ""},
        {"read-only folder, write-protected file", true, 0555, 0444, false, RLIM_INFINITY,
         FailedAt("write", std::errc::permission_denied), false, false,
         "Keine Schreibberechtigung."},
        {"read-only folder, no file", true, 0555, std::nullopt, false, RLIM_INFINITY,
         FailedAt("write", std::errc::permission_denied), false, false,
         "Keine Schreibberechtigung."},
        {"read-only folder, disk full", true, 0555, 0644, false, 2048,
         FailedAt("write", std::errc::file_too_large), false, true, "Die Datei wäre zu groß."},
    };
    for (const SaveCase& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.unprivileged && !user) {
            std::cout << "skipped '" << k.name << "': " << why << "\n";
            continue;
        }
        const fs::path folder = dir / k.name;
        fs::create_directory(folder);
        const fs::path file =
            std::string(k.name) == "folder missing" ? folder / "nowhere" / "data" : folder / "data";
        if (k.fileMode) {
            WriteBytes(file, oldContent);
            if (k.unprivileged) {
                fixtures::GiveTo(file, *user, *k.fileMode);
            } else {
                ASSERT_EQ(::chmod(file.c_str(), *k.fileMode), 0);
            }
        }
        if (k.folderInPlace) fs::create_directory(file);
        if (k.unprivileged) {
            fixtures::GiveTo(folder, *user, k.folderMode);
        } else {
            ASSERT_EQ(::chmod(folder.c_str(), k.folderMode), 0);
        }
        const struct stat before = StatOf(file);

        const auto save = [&] {
            const FileResult result =
                WithFileSizeLimit(k.sizeLimit, [&] { return SaveBytes(file, newContent); });
            return Describe(result) + "|" + (result.ok ? "" : FileFailureReason(result));
        };
        const auto outcome = k.unprivileged ? fixtures::RunUnprivileged(*user, save)
                                            : std::optional<std::string>(save());
        ASSERT_TRUE(outcome);
        EXPECT_EQ(*outcome, k.expected + "|" + k.reason);

        if (k.folderInPlace) {
            EXPECT_TRUE(fs::is_directory(file));
        } else if (k.replaced) {
            EXPECT_EQ(ReadBytes(file), newContent);
        } else if (k.fileMode) {
            EXPECT_EQ(ReadBytes(file), oldContent);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        const struct stat after = StatOf(file);
        if (k.fileMode) {
            EXPECT_EQ(after.st_mode & 07777, *k.fileMode); // the permission bits are kept
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            if (k.sameFile) {
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
        // Neither a temporary file nor the lock file is left behind.
        if (fs::exists(folder / "nowhere")) continue;
        const std::vector<std::string> expectedEntries = k.fileMode || k.folderInPlace || k.replaced
                                                             ? std::vector<std::string>{"data"}
                                                             : std::vector<std::string>{};
        EXPECT_EQ(Entries(folder), expectedEntries);
    }
}

// A file of a group the user is not in keeps its group (and its owner): it
// cannot be given to a new file, so the save writes into the file itself.
TEST_F(AtomicFileTest, SaveKeepsAGroupTheUserIsNotIn) {
    std::string why;
    const auto user = fixtures::FindUnprivilegedUser(why);
    if (!user || !user->inChild) GTEST_SKIP() << "needs root to give a file to another group";
    const gid_t otherGroup = user->gid == 100 ? 101 : 100;
    const fs::path file = dir / "shared";
    WriteBytes(file, "alt");
    ASSERT_EQ(::chown(file.c_str(), user->uid, otherGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    fixtures::GiveTo(dir, *user, 0755);
    const ino_t inode = StatOf(file).st_ino;
    const auto outcome =
        fixtures::RunUnprivileged(*user, [&file] { return Describe(SaveBytes(file, "neu")); });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, "ok");
    EXPECT_EQ(ReadBytes(file), "neu");
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_gid, otherGroup);
    EXPECT_EQ(after.st_uid, user->uid);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"shared"});
}

TEST_F(AtomicFileTest, LinkIsFollowedAndKept) {
    WriteBytes(dir / "real", "alt");
    fs::create_symlink("real", dir / "link");
    ASSERT_EQ(Describe(SaveBytes(dir / "link", "neu")), "ok");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(ReadBytes(dir / "real"), "neu");
}

TEST_F(AtomicFileTest, RefusedComposeLeavesTheFile) {
    WriteBytes(dir / "data", "alt");
    const FileResult result = UpdateFile(
        dir / "data", 100, [](const FileContent* current, std::string&) -> std::error_code {
            return current && current->bytes == "alt" ? make_error_code(FileError::TooLarge)
                                                      : std::error_code{};
        });
    EXPECT_EQ(Describe(result), FailedAt("read", FileError::TooLarge));
    EXPECT_EQ(FileFailureReason(result), "Die Datei ist zu groß, um sie ganz zu lesen.");
    EXPECT_EQ(ReadBytes(dir / "data"), "alt");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"data"});
}

// Temporary files of interrupted saves are removed by the next save into the
// folder once no one has touched them for a minute; anything else stays.
TEST_F(AtomicFileTest, OldTemporaryFilesAreRemovedByTheNextSave) {
    const std::vector<std::string> old = {".brett.rgt.4242.0.1a2b.tmp",
                                          ".Champions.Rhm.17.3.ffff.tmp"};
    const std::vector<std::string> kept = {
        ".brett.rgt.4243.1.abc.tmp", // fresh: a save may still be writing it
        ".notes.tmp",                // not our naming
        "brett.rgt.1.2.3.tmp",       // not hidden
        ".brett.rgt.x.2.3.tmp",      // not a number
        ".x.1.2.3G.tmp",             // not hexadecimal
    };
    for (const std::string& name : old) {
        WriteBytes(dir / name, "rest");
        const timeval twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimes((dir / name).c_str(), twoMinutesAgo), 0);
    }
    for (const std::string& name : kept) WriteBytes(dir / name, "rest");
    const timeval twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    for (const std::string& name : {kept[1], kept[2], kept[3], kept[4]})
        ASSERT_EQ(::utimes((dir / name).c_str(), twoMinutesAgo), 0);
    fs::create_directory(dir / ".ordner.1.2.3.tmp"); // a folder is never removed
    ASSERT_EQ(::utimes((dir / ".ordner.1.2.3.tmp").c_str(), twoMinutesAgo), 0);

    ASSERT_EQ(Describe(SaveBytes(dir / "daten", "x")), "ok");
    std::vector<std::string> expected = kept;
    expected.push_back(".ordner.1.2.3.tmp");
    expected.push_back("daten");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
}

// A save that holds the lock (its compose waits) makes a second one wait;
// past the wait limit the second fails with the lock timeout, and the file
// keeps the first save's content.
TEST_F(AtomicFileTest, HeldLockTimesOutWithAClearMessage) {
    const fs::path file = dir / "data";
    std::atomic<bool> holding{false}, release{false};
    std::thread first([&] {
        UpdateFile(file, 100, [&](const FileContent*, std::string& bytes) -> std::error_code {
            holding = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bytes = "first";
            return {};
        });
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const FileResult second = SaveBytes(file, "second", std::chrono::milliseconds(100));
    release = true;
    first.join();
    EXPECT_EQ(Describe(second), FailedAt("lock", FileError::LockTimeout));
    EXPECT_EQ(FileFailureReason(second),
              "Ein anderes Programm hält die Datei gesperrt; bitte später noch einmal versuchen.");
    EXPECT_EQ(ReadBytes(file), "first");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"data"});
}

// A program killed while it holds the lock leaves its lock file behind; the
// kernel has released the lock, so the next save takes it at once and
// removes the file.
TEST_F(AtomicFileTest, LockOfAKilledProgramIsTakenOver) {
    const fs::path file = dir / "data";
    WriteBytes(file, "alt");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        UpdateFile(file, 100, [&](const FileContent*, std::string&) -> std::error_code {
            const char locked = 'l';
            if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
            for (;;) ::pause(); // killed here, lock held
        });
        ::_exit(1);
    }
    ::close(ready[1]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    EXPECT_TRUE(fs::exists(dir / ".data.lock"));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(dir / ".data.lock")); // left behind by the killed program

    EXPECT_EQ(Describe(SaveBytes(file, "neu", std::chrono::milliseconds(500))), "ok");
    EXPECT_EQ(ReadBytes(file), "neu");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"data"});
}

// The classic lost update: threads each add one to a number in the file,
// many times over. Under the lock every addition is kept.
TEST_F(AtomicFileTest, InterleavedReadModifyWritesKeepEveryChange) {
    const fs::path file = dir / "counter";
    constexpr int kThreads = 4, kRounds = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                const FileResult result =
                    UpdateFile(file, 100, [](const FileContent* current, std::string& bytes) {
                        const int count = current ? std::stoi("0" + current->bytes) : 0;
                        std::this_thread::yield(); // widen the window between read and write
                        bytes = std::to_string(count + 1);
                        return std::error_code{};
                    });
                if (!result.ok) ++failures;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(ReadBytes(file), std::to_string(kThreads * kRounds));
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"counter"});
}

// Every error number has a German reason of one sentence, never the
// system's English text; a missing permission reads by the step.
TEST(FileFailureReason, GermanForEveryErrorNumber) {
    for (int value = 1; value < 134; ++value) {
        for (const char* step : {"read", "write", "replace"}) {
            const FileResult result{false, {value, std::system_category()}, step, true};
            const std::string reason = FileFailureReason(result);
            SCOPED_TRACE(testing::Message() << value << " " << step << ": " << reason);
            EXPECT_FALSE(reason.empty());
            EXPECT_EQ(reason.back(), '.');
            EXPECT_EQ(reason.find(std::strerror(value)), std::string::npos);
            EXPECT_EQ(reason.find('\n'), std::string::npos);
        }
    }
    const struct {
        int value;
        const char* step;
        const char* reason;
    } known[] = {
        {ENOSPC, "write", "Der Datenträger ist voll."},
        {EDQUOT, "write", "Der Datenträger ist voll."},
        {EACCES, "write", "Keine Schreibberechtigung."},
        {EACCES, "read", "Keine Leseberechtigung."},
        {EPERM, "replace", "Keine Schreibberechtigung."},
        {EROFS, "write", "Der Datenträger ist schreibgeschützt."},
        {EISDIR, "read", "An seiner Stelle steht ein Verzeichnis."},
        {ENOENT, "write", "Das Verzeichnis fehlt."},
        {EFBIG, "write", "Die Datei wäre zu groß."},
        {ELOOP, "read",
         "Die symbolischen Verknüpfungen auf dem Weg zur Datei bilden eine Schleife."},
        {EIO, "write", "Der Datenträger meldet einen Ein-/Ausgabefehler."},
        {EINVAL, "read", "Der Vorgang ist für diese Datei nicht möglich."},
        {133, "write", "Unerwarteter Fehler beim Dateizugriff (Nummer 133)."},
    };
    for (const auto& k : known)
        EXPECT_EQ(FileFailureReason({false, {k.value, std::system_category()}, k.step, true}),
                  k.reason)
            << k.value;
    EXPECT_EQ(FileFailureReason({false, FileError::NotAFile, "read", true}),
              "An seiner Stelle steht keine gewöhnliche Datei.");
    EXPECT_EQ(SaveFailureText("Das Brett", "brett.rgt",
                              {false, {EACCES, std::system_category()}, "write", true}),
              "Das Brett konnte nicht in \"brett.rgt\" gesichert werden.\n"
              "Keine Schreibberechtigung.\nDie bisherige Datei ist unverändert.");
    EXPECT_EQ(SaveFailureText("Die Ruhmeshalle", "Champions.Rhm",
                              {false, {EIO, std::system_category()}, "write", false}),
              "Die Ruhmeshalle konnte nicht in \"Champions.Rhm\" gesichert werden.\n"
              "Der Datenträger meldet einen Ein-/Ausgabefehler.\n"
              "Die bisherige Datei ist womöglich beschädigt.");
}

} // namespace
} // namespace rg
