// Taking and releasing the advisory lock beside a file, with a wait limit.
#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rg {
namespace {

namespace fs = std::filesystem;

fs::path LockFileOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

// The descriptor still names the file at path: a lock file removed (and
// perhaps made anew) by its last holder between our open and our lock is
// not the lock any more.
bool StillAt(int fd, const fs::path& path) {
    struct stat held {
    }, now{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

} // namespace

FileResult FileLock::Acquire(const fs::path& file, std::chrono::milliseconds wait) {
    Release();
    const fs::path lockFile = LockFileOf(file);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        bool ownFile = true; // we may remove the lock file when done
        bool isLockFile = true;
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) return {};
            ownFile = false;
            fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) {
                isLockFile = false;
                fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
                if (fd < 0) return {};
            }
        }
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) { // no locks on this file system
                ::close(fd);
                return {};
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return {false, make_error_code(FileError::LockTimeout), "lock"};
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds{20});
        }
        if (isLockFile && !StillAt(fd, lockFile)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        lockFile_ = lockFile;
        removeLockFile_ = ownFile;
        return {};
    }
}

void FileLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so no one can lock it after us and believe
    // it is the lock while a newcomer makes a fresh one.
    if (removeLockFile_) ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace rg
