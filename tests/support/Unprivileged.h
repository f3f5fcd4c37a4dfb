// Running a piece of a test as an unprivileged user, so that file permissions apply to it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace rg::fixtures {

struct UnprivilegedUser {
    uid_t uid = 0;
    gid_t gid = 0;
    bool inChild = false; // the work runs in a child process (the tests run as root)
};

// The user the work of RunUnprivileged runs as: this process's own when it is
// not root, else "nobody". Nothing (and why says why) when the tests run as
// root and no such user exists.
std::optional<UnprivilegedUser> FindUnprivilegedUser(std::string& why);

// Makes a file or folder the user's (when the tests run as root) and gives
// it the mode.
void GiveTo(const std::filesystem::path& path, const UnprivilegedUser& user, unsigned mode);

// Runs work as the user and returns what it returned. As root the work runs
// in a forked child with the user's ids, so it must not use test assertions:
// it reports through its text. Nothing when the child could not run it.
std::optional<std::string> RunUnprivileged(const UnprivilegedUser& user,
                                           const std::function<std::string()>& work);

} // namespace rg::fixtures
