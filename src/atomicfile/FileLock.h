// The exclusive lock a save holds on a file while it reads, changes and replaces it.
#pragma once

#include <chrono>
#include <filesystem>

#include "AtomicFile.h"

namespace rg {

// An advisory lock (flock) on the file ".NAME.lock" beside the file NAME.
// The kernel releases it when its holder ends, so a lock of a killed program
// is free at once; its lock file is reused and then removed. Where no lock
// file can be made (a folder the user may not write into), an existing one
// is locked read-only, else the file itself. Where the folder is missing or
// the file system has no locks, the save goes on without one: there is
// nothing another program could be writing there.
class FileLock {
  public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    // Waits up to wait for the lock; fails with FileError::LockTimeout at step
    // "lock" when another program holds it all that time.
    FileResult Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait);
    // Removes the lock file it made and releases the lock.
    void Release();

  private:
    int fd_ = -1;
    std::filesystem::path lockFile_;
    bool removeLockFile_ = false;
};

} // namespace rg
