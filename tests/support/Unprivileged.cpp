// A child process with the ids of "nobody" for tests that run as root; in-process otherwise.
#include "Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rg::fixtures {

std::optional<UnprivilegedUser> FindUnprivilegedUser(std::string& why) {
    if (::geteuid() != 0) return UnprivilegedUser{::geteuid(), ::getegid(), false};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        why = "the tests run as root and there is no user 'nobody' to drop to";
        return std::nullopt;
    }
    return UnprivilegedUser{nobody->pw_uid, nobody->pw_gid, true};
}

void GiveTo(const std::filesystem::path& path, const UnprivilegedUser& user, unsigned mode) {
    if (user.inChild && ::lchown(path.c_str(), user.uid, user.gid) != 0)
        throw std::runtime_error("chown " + path.string() + ": " + std::strerror(errno));
    if (::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("chmod " + path.string() + ": " + std::strerror(errno));
}

std::optional<std::string> RunUnprivileged(const UnprivilegedUser& user,
                                           const std::function<std::string()>& work) {
    if (!user.inChild) return work();
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0 ||
            ::geteuid() == 0)
            ::_exit(3);
        std::string result;
        try {
            result = work();
        } catch (...) {
            ::_exit(4);
        }
        for (std::size_t sent = 0; sent < result.size();) {
            const ssize_t put = ::write(channel[1], result.data() + sent, result.size() - sent);
            if (put <= 0) ::_exit(5);
            sent += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

} // namespace rg::fixtures
