// File helpers of the preference store: atomic writes through a temporary file nobody can plant a
// link for, new files that never replace another, reading a file whole.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/preferences_internal.h"
#include "platform/preferences.h"

namespace engine {
namespace {

std::string Errno(const std::string& what, const std::string& path, int err = errno) {
    return what + " " + path + ": " + std::strerror(err);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Creates `dir` when it is missing.
bool EnsureFolder(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(error, "cannot create folder " + dir.string() + ": " + ec.message());
    return true;
}

void SyncFolder(const std::filesystem::path& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Writes `text` to a fresh temporary file beside `path` and flushes it to disk. The name carries
// a random part and the file is created exclusively without following links, so a file or link
// planted in advance can never receive the save. Returns the temporary's name, or "".
std::string WriteTemporary(const std::string& path, const std::string& text, std::string* error) {
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + ".tmp-" + prefs_detail::RandomSuffix();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            Fail(error, Errno("cannot create", tmp));
            return "";
        }
    }
    if (fd < 0) {
        Fail(error, "cannot create a temporary file beside " + path + ": every name tried was taken");
        return "";
    }
    auto abandon = [&](const std::string& message) {
        ::close(fd);
        ::unlink(tmp.c_str());
        Fail(error, message);
        return std::string();
    };
    const size_t half = text.size() / 2;
    if (!WriteAll(fd, text.data(), half)) return abandon(Errno("cannot write", tmp));
    if (auto& hook = prefs_detail::WriteHook(); hook && !hook())
        return abandon("write of " + tmp + " interrupted (test hook)");
    if (!WriteAll(fd, text.data() + half, text.size() - half)) return abandon(Errno("cannot write", tmp));
    if (::fsync(fd) != 0) return abandon(Errno("cannot flush", tmp));
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        Fail(error, Errno("cannot close", tmp, err));
        return "";
    }
    return tmp;
}

}  // namespace

namespace prefs_detail {

std::function<bool()>& WriteHook() {
    static auto* hook = new std::function<bool()>();
    return *hook;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

std::string RandomSuffix() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        std::random_device device;
        bits = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
    return buf;
}

ReadResult ReadWholeFile(const std::string& path) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A dangling link or a missing file holds nothing; anything else exists but is unreadable.
        if (errno == ENOENT) return r;
        r.exists = true;
        r.error = std::strerror(errno);
        return r;
    }
    r.exists = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return r;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.ok = true;
    return r;
}

std::string WriteNewFile(const std::string& dir, const std::string& stem, const std::string& extension,
                         const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    if (!EnsureFolder(dir, error)) return "";
    const fs::path first = fs::path(dir) / (stem + extension);
    const std::string tmp = WriteTemporary(first.string(), text, error);
    if (tmp.empty()) return "";
    for (int i = 1; i < 10000; ++i) {
        const fs::path candidate =
            i == 1 ? first : fs::path(dir) / (stem + "-" + std::to_string(i) + extension);
        // link() never replaces an existing name (file, folder or link): the kept text can
        // neither overwrite another file nor be written through a planted link.
        if (::link(tmp.c_str(), candidate.c_str()) == 0) {
            ::unlink(tmp.c_str());
            SyncFolder(dir);
            return candidate.string();
        }
        if (errno == EEXIST) continue;
        const std::string message = Errno("cannot create", candidate.string());
        ::unlink(tmp.c_str());
        Fail(error, message);
        return "";
    }
    ::unlink(tmp.c_str());
    Fail(error, "no free name for " + first.string());
    return "";
}

}  // namespace prefs_detail

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!EnsureFolder(dir, error)) return false;
    // Whether a file already stands at `path`: then the folder keeps a complete file under the
    // name whatever happens to the rename below.
    struct stat before {};
    const bool replacing = ::lstat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    const std::string tmp = WriteTemporary(path, text, error);
    if (tmp.empty()) return false;
    // rename() replaces the name itself: a link standing at `path` is replaced, never followed.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string message = Errno("cannot rename " + tmp + " to", path);
        ::unlink(tmp.c_str());
        return Fail(error, message);
    }
    // One sync per save: the new text was flushed before the rename, so a crash or a power cut
    // finds either the whole old file or the whole new one under the name. The folder is synced
    // only when the name is new, so that a first file cannot vanish with a power cut; a
    // replacement reaches the disk with the file system's next commit (a power cut before it gives
    // back the previous complete file).
    if (!replacing) SyncFolder(dir);
    return true;
}

}  // namespace engine
