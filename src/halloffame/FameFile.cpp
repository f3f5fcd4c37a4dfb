// Reading "Champions.Rhm" defensively and writing it by atomic replacement.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "HallOfFame.h"
#include "Windows1252.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

// More than 120 lines of the longest length the reader takes is never
// needed, so a huge file costs no more than this.
constexpr std::size_t kMaxFileBytes = kFameFileLines * (kMaxFameText + 2);

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

// One line of the file: its text without CR LF, and whether it is whole (it
// ends in CR LF and is not longer than the reader takes).
struct FileLine {
    std::string_view text;
    bool whole = false;
};

// Splits the bytes into at most kFameFileLines lines at LF. Bytes after the
// last LF are a line without its end, as is a line whose LF has no CR before it.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    FileLine Next() {
        FileLine line;
        const std::size_t lf = rest_.find('\n');
        if (lf == std::string_view::npos) {
            line.text = rest_;
            rest_ = {};
            return line;
        }
        line.text = rest_.substr(0, lf);
        rest_.remove_prefix(lf + 1);
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
            line.whole = line.text.size() <= kMaxFameText;
        }
        return line;
    }

  private:
    std::string_view rest_;
};

enum class ReadStatus { Ok, Missing, Failed };

// Reads at most kMaxFileBytes of a regular file. A path that does not exist
// (or runs through something that is not a folder) is Missing; a folder, a
// device or a pipe in place of the file, or any read error, is Failed.
ReadStatus ReadFameFile(const fs::path& file, std::string& bytes) {
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadStatus::Failed;
    std::size_t filled = 0;
    bytes.resize(std::min<std::size_t>(kMaxFileBytes,
                                       static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    while (filled < kMaxFileBytes) {
        // The file may have grown since fstat.
        if (filled == bytes.size()) bytes.resize(std::min(kMaxFileBytes, bytes.size() + 4096));
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return ReadStatus::Ok;
}

void AppendLine(std::string& bytes, std::string_view text) {
    bytes += Utf8ToWindows1252(CleanFameText(text));
    bytes += "\r\n";
}

} // namespace

void ParseHallOfFame(HallOfFame& fame, std::string_view bytes) {
    ResetHallOfFame(fame);
    LineReader reader(bytes);
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) {
            const FileLine name = reader.Next();
            const FileLine date = reader.Next();
            const FileLine time = reader.Next();
            if (!name.whole || !date.whole || !time.whole || !IsFameTime(time.text)) continue;
            fame.fameName[d][place] = CleanFameText(Windows1252ToUtf8(name.text));
            fame.fameDate[d][place] = CleanFameText(Windows1252ToUtf8(date.text));
            fame.fameTime[d][place] = std::string(time.text);
        }
}

FameLoadOutcome LoadHallOfFame(HallOfFame& fame, const fs::path& file) {
    std::string bytes;
    switch (ReadFameFile(file, bytes)) {
    case ReadStatus::Missing:
        ResetHallOfFame(fame);
        return FameLoadOutcome::Missing;
    case ReadStatus::Failed:
        ResetHallOfFame(fame);
        return FameLoadOutcome::Unreadable;
    case ReadStatus::Ok:
        break;
    }
    ParseHallOfFame(fame, bytes);
    return FameLoadOutcome::Loaded;
}

std::string HallOfFameFileBytes(const HallOfFame& fame) {
    std::string bytes;
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) {
            const std::string& time = fame.fameTime[d][place];
            if (IsFameTime(time)) {
                AppendLine(bytes, fame.fameName[d][place]);
                AppendLine(bytes, fame.fameDate[d][place]);
                AppendLine(bytes, time);
            } else {
                AppendLine(bytes, "");
                AppendLine(bytes, "");
                AppendLine(bytes, kEmptyFameTime);
            }
        }
    return bytes;
}

FameSaveResult SaveHallOfFame(const HallOfFame& fame, const fs::path& file) {
    const fs::path target = ResolveLinkTarget(file);
    const std::string bytes = HallOfFameFileBytes(fame);

    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    const ReplaceResult replaced = ReplaceFileAtomically(
        target, bytes, existed ? std::optional<unsigned>(old.st_mode) : std::nullopt);
    return FameSaveResult{replaced.ok, replaced.error, replaced.step};
}

std::string FameSaveErrorText(const std::string& fileName, std::error_code error) {
    return "Die Ruhmeshalle konnte nicht in \"" + fileName + "\" gesichert werden.\n" +
           SaveFailureReason(error) + "\nDie bisherige Datei ist unverändert.";
}

} // namespace rg
