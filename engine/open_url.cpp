#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/links.h"
#include "platform/log.h"

extern char** environ;

namespace engine {
namespace {
bool g_open = false;
std::vector<pid_t> g_children;

// Browsers started before that have ended are waited for, so none lingers as a zombie.
void Reap() {
    std::erase_if(g_children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

void SetUrlOpening(bool open) {
    g_open = open;
}

bool urlOpening() {
    return g_open;
}

bool OpenUrl(const std::string& url) {
    if (!g_open) return true;
    // The URL is one argument of its own: nothing in it is read by a shell.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Cannot open the link: xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open hands the link on and ends soon; it is reaped later, so nothing stalls a frame.
    Reap();
    g_children.push_back(pid);
    return true;
}

}  // namespace engine
