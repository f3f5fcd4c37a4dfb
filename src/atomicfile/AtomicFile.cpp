// Atomic file replacement with POSIX calls, and German texts for why a save failed.
#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rg {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::system_category()};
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

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return {};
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

} // namespace

fs::path ResolveLinkTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        fs::path resolved = fs::canonical(file, ec);
        if (!ec) return resolved;
    }
    return file;
}

ReplaceResult ReplaceFileAtomically(const fs::path& target, std::string_view bytes,
                                    std::optional<unsigned> keepMode) {
    fs::path temporary;
    const int fd = CreateTemporaryFile(target, temporary);
    if (fd < 0) return {false, LastError(), "write"};
    const auto abandon = [&temporary](std::error_code error, const char* step, int open) {
        if (open >= 0) ::close(open);
        ::unlink(temporary.c_str());
        return ReplaceResult{false, error, step};
    };
    if (keepMode && ::fchmod(fd, static_cast<mode_t>(*keepMode & 07777)) != 0)
        return abandon(LastError(), "write", fd);
    if (std::error_code error = WriteAll(fd, bytes)) return abandon(error, "write", fd);
    if (::fsync(fd) != 0) return abandon(LastError(), "write", fd);
    if (::close(fd) != 0) return abandon(LastError(), "write", -1);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(LastError(), "replace", -1);
    SyncFolder(target.parent_path());
    return {};
}

std::string SaveFailureReason(std::error_code error) {
    if (error.category() == std::system_category() || error.category() == std::generic_category()) {
        switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
            return "Der Datenträger ist voll.";
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung.";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt.";
        case EISDIR:
            return "An seiner Stelle steht ein Verzeichnis.";
        case ENOENT:
        case ENOTDIR:
            return "Das Verzeichnis fehlt.";
        case EFBIG:
            return "Die Datei wäre zu groß.";
        default:
            break;
        }
    }
    return error.message() + ".";
}

} // namespace rg
