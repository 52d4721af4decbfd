// The data folder's lock: one running copy of the game (or one writing tool command) per folder.
// An advisory flock on "preferences.lock" beside the store, held until the process ends; the
// kernel drops it when the process dies, however it dies, so a killed game never leaves it stuck.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/preferences.h"

namespace engine {
namespace {

constexpr const char* kLockName = "preferences.lock";

struct LockState {
    int fd = -1;
    std::string dir;
};

LockState& Lock() {
    static auto* lock = new LockState();
    return *lock;
}

}  // namespace

bool Preferences::LockDataDirectory(std::string* error, bool* inUse) {
    if (inUse) *inUse = false;
    auto& lock = Lock();
    const std::string dir = DataDirectory();
    if (lock.fd >= 0 && lock.dir == dir) return true;
    ReleaseDataDirectoryLock();
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create the data folder " + dir + ": " + ec.message());
    const std::string path = (std::filesystem::path(dir) / kLockName).string();
    // The lock file itself is never written; a link planted in its name is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open the lock file " + path + ": " + std::strerror(errno));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (inUse) *inUse = true;
            return fail("the data folder " + dir +
                        " is in use by another running Tumbleway (the game or a writing tool command)");
        }
        return fail("cannot lock the data folder " + dir + ": " + std::strerror(err));
    }
    lock.fd = fd;
    lock.dir = dir;
    return true;
}

void Preferences::ReleaseDataDirectoryLock() {
    auto& lock = Lock();
    if (lock.fd < 0) return;
    Flush();           // no write of ours may land after another process takes the folder
    ::close(lock.fd);  // closing the only descriptor drops the flock
    lock.fd = -1;
    lock.dir.clear();
}

}  // namespace engine
