// File helpers of the preference store: atomic writes, unique backup names, reading a file whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/preferences_internal.h"
#include "platform/preferences.h"

namespace engine {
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

std::string UniquePath(const std::string& dir, const std::string& stem, const std::string& extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::path(dir) / (stem + extension);
    if (!fs::exists(base, ec)) return base.string();
    for (int i = 2;; ++i) {
        fs::path p = fs::path(dir) / (stem + "-" + std::to_string(i) + extension);
        if (!fs::exists(p, ec)) return p.string();
    }
}

ReadResult ReadWholeFile(const std::string& path) {
    ReadResult r;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return r;
    r.exists = true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = std::strerror(errno);
        return r;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        r.error = "read error";
        return r;
    }
    r.ok = true;
    r.text = ss.str();
    return r;
}

}  // namespace prefs_detail

namespace {
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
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
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };

    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create folder " + dir.string() + ": " + ec.message());

    static unsigned counter = 0;
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Errno("cannot create", tmp));

    auto abandon = [&](const std::string& message) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(message);
    };

    const size_t half = text.size() / 2;
    if (!WriteAll(fd, text.data(), half)) return abandon(Errno("cannot write", tmp));
    if (auto& hook = prefs_detail::WriteHook(); hook && !hook())
        return abandon("write of " + tmp + " interrupted (test hook)");
    if (!WriteAll(fd, text.data() + half, text.size() - half)) return abandon(Errno("cannot write", tmp));
    if (::fsync(fd) != 0) return abandon(Errno("cannot flush", tmp));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail(Errno("cannot close", tmp));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string message = Errno("cannot rename " + tmp + " to", path);
        ::unlink(tmp.c_str());
        return fail(message);
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
