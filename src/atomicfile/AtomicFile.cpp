// Bounded reads, and saves that replace a file as a whole: by rename where the folder allows, else
// in the file itself with its old content put back on failure.
#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileLock.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

// A temporary file of an interrupted save older than this is litter.
constexpr std::chrono::seconds kLitterAge{60};
// The most a save into the file itself keeps of the old content to put back.
constexpr std::size_t kInPlaceLimit = std::size_t{64} << 20;

std::error_code LastError() {
    return {errno, std::system_category()};
}

FileResult Failed(std::error_code error, const char* step) {
    return {false, error, step, true};
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    int Close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// A folder in the file's place is told apart from a pipe, device or socket.
std::error_code NotARegularFile(mode_t mode) {
    return S_ISDIR(mode) ? std::error_code(EISDIR, std::system_category())
                         : make_error_code(FileError::NotAFile);
}

// Reads from the current position to the end, at most limit bytes; more
// is set when the file goes on beyond them.
std::error_code ReadUpTo(int fd, std::size_t limit, std::size_t sizeHint, std::string& bytes,
                         bool& more) {
    bytes.assign(std::min(limit, sizeHint) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // One byte beyond the limit tells a longer file from one that ends there.
        if (filled == bytes.size()) {
            if (filled > limit) break;
            bytes.resize(std::min(limit + 1, bytes.size() + 65536));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return LastError();
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    more = filled > limit;
    bytes.resize(std::min(filled, limit));
    return {};
}

std::error_code WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (put < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += put;
    }
    return {};
}

// The name of a temporary file: ".NAME.PID.COUNT.TICKS.tmp" beside NAME.
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return false;
    name.remove_suffix(suffix.size());
    // The three numbers: decimal, decimal, hexadecimal, from the end.
    for (const bool hex : {true, false, false}) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
        for (const char c : name.substr(dot + 1))
            if (!((c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f'))) return false;
        name = name.substr(0, dot);
    }
    return name.size() > 1; // the dot and at least one character of NAME
}

// Removes what interrupted saves left in the folder: temporary files by our
// naming that no save has touched for a minute.
void RemoveLitter(const fs::path& folder) {
    std::error_code error;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    const auto now = std::chrono::system_clock::now();
    for (fs::directory_iterator entry(where, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!IsTemporaryName(path.filename().string())) continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const auto touched = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        if (now - touched > kLitterAge) ::unlink(path.c_str());
    }
}

// Creates a new, empty file next to target under a name no other file has,
// with the mode 0666 reduced by the umask. Returns the descriptor, or -1
// with errno set.
int CreateTemporaryFile(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto ticks = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1), ticks & 0xFFFFFFFFull);
        temporary = folder / ("." + target.filename().string() + suffix);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable. The new content is already synced and in
// place when this runs, so a failure here is not a failed save.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes into the file itself, for when no new file can take its place: the
// whole old content is read first and written back if the write fails.
FileResult WriteInPlace(const fs::path& target, std::string_view bytes) {
    FileDescriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return Failed(LastError(), "write");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Failed(LastError(), "read");
    if (!S_ISREG(info.st_mode)) return Failed(NotARegularFile(info.st_mode), "read");
    std::string old;
    bool more = false;
    if (const std::error_code error =
            ReadUpTo(fd.Get(), kInPlaceLimit, static_cast<std::size_t>(info.st_size), old, more))
        return Failed(error, "read");
    if (more) return Failed(make_error_code(FileError::TooLarge), "read");

    std::error_code error = WriteAllAt(fd.Get(), bytes, 0);
    if (!error && ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0) error = LastError();
    if (!error && ::fsync(fd.Get()) != 0) error = LastError();
    if (!error && fd.Close() != 0) error = LastError();
    if (!error) return {};

    FileResult result = Failed(error, "write");
    result.oldFileKept = fd.Get() >= 0 && !WriteAllAt(fd.Get(), old, 0) &&
                         ::ftruncate(fd.Get(), static_cast<off_t>(old.size())) == 0 &&
                         ::fsync(fd.Get()) == 0;
    return result;
}

// Puts bytes in target's place. existing is the file's status when it
// exists (it has just been read), else nullptr.
FileResult ReplaceFile(const fs::path& target, std::string_view bytes, const struct stat* existing,
                       Durability durability) {
    if (existing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Failed(LastError(), "write");
    fs::path temporary;
    FileDescriptor fd(CreateTemporaryFile(target, temporary));
    if (fd.Get() < 0) {
        // A folder the user may not write into: the file itself is written.
        if (existing && (errno == EACCES || errno == EPERM)) return WriteInPlace(target, bytes);
        return Failed(LastError(), "write");
    }
    const auto abandon = [&temporary, &fd](std::error_code error, const char* step) {
        fd.Close();
        ::unlink(temporary.c_str());
        return Failed(error, step);
    };
    if (existing) {
        // A new file is the user's, in the user's (or the folder's) group; one
        // that cannot be given the old owner and group would change them, so the
        // file itself is written instead.
        struct stat made {};
        if (::fstat(fd.Get(), &made) != 0) return abandon(LastError(), "write");
        if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
            ::fchown(fd.Get(), existing->st_uid, existing->st_gid) != 0) {
            abandon({}, "write");
            return WriteInPlace(target, bytes);
        }
        if (::fchmod(fd.Get(), existing->st_mode & 07777) != 0)
            return abandon(LastError(), "write");
    }
    if (const std::error_code error = WriteAllAt(fd.Get(), bytes, 0))
        return abandon(error, "write");
    const bool synced = durability == Durability::Synced;
    if (synced && ::fsync(fd.Get()) != 0) return abandon(LastError(), "write");
    if (fd.Close() != 0) return abandon(LastError(), "write");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(LastError(), "replace");
    if (synced) SyncFolder(target.parent_path());
    return {};
}

} // namespace

FileResult ReadFileBounded(const fs::path& file, std::size_t limit, FileContent& content) {
    content = FileContent{};
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer;
    // it has no effect on a regular file.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return Failed(LastError(), "read");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Failed(LastError(), "read");
    if (!S_ISREG(info.st_mode)) return Failed(NotARegularFile(info.st_mode), "read");
    bool more = false;
    if (const std::error_code error =
            ReadUpTo(fd.Get(), limit, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)),
                     content.bytes, more))
        return Failed(error, "read");
    content.complete = !more;
    return {};
}

fs::path ResolveLinkTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        fs::path resolved = fs::canonical(file, ec);
        if (!ec) return resolved;
    }
    return file;
}

FileResult UpdateFile(const fs::path& file, std::size_t readLimit, const ComposeFile& compose,
                      std::chrono::milliseconds lockWait, Durability durability) {
    const fs::path target = ResolveLinkTarget(file);
    FileLock lock;
    if (FileResult locked = lock.Acquire(target, lockWait); !locked.ok) return locked;

    FileContent current;
    const FileResult read = ReadFileBounded(target, readLimit, current);
    if (!read.ok && !read.Missing()) return read;
    struct stat existing {};
    if (read.ok && ::stat(target.c_str(), &existing) != 0) return Failed(LastError(), "read");

    std::string bytes;
    if (const std::error_code refused = compose(read.ok ? &current : nullptr, bytes))
        return Failed(refused, "read");
    RemoveLitter(target.parent_path());
    return ReplaceFile(target, bytes, read.ok ? &existing : nullptr, durability);
}

} // namespace rg
