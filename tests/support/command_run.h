#pragma once
// Runs a built program through the shell, as a developer types it (environment assignments and
// quoting included), to its end, and keeps what it printed and how it ended.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// What a command line run to its end gave.
struct CommandRun {
    int exitCode = -1;     // -1 when it could not start or a signal ended it
    bool crashed = false;  // a signal ended it
    std::string output;    // stdout, with stderr as well unless kept apart
    std::string error;     // stderr, when kept apart
};

/// Runs `commandLine` and reads its output until it has ended. With `separateErrors` its stderr
/// goes to `error` instead of being mixed into `output`.
inline CommandRun RunCommand(const std::string& commandLine, bool separateErrors = false) {
    static std::atomic<int> runs{0};
    const std::string errFile =
        (std::filesystem::temp_directory_path() /
         ("tw-command-" + std::to_string(::getpid()) + "-" + std::to_string(runs++) + ".err"))
            .string();
    CommandRun run;
    FILE* pipe = popen((commandLine + (separateErrors ? " 2>'" + errFile + "'" : " 2>&1")).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.crashed = WIFSIGNALED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (separateErrors) {
        std::ifstream err(errFile);
        run.error.assign(std::istreambuf_iterator<char>(err), {});
        std::error_code ec;
        std::filesystem::remove(errFile, ec);
    }
    return run;
}
