/*
 * Starts a program with posix_spawn, sends its output to files and follows it by polling waitpid.
 * The constructor launches, Wait reaps the child and keeps its raw status, and the exit accessors
 * decode that status, so they tell nothing until Wait has seen the end. RunProgram chains these
 * steps for a program that ends by itself, while a caller that must signal a live child holds the
 * object directly. Once Wait has reaped the process, exited_ keeps later signals from going to a
 * pid the system may have reused.
 */
#pragma once
// Runs the built programs as child processes: arguments, output captured to files, a timeout, a
// signal, the exit status.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/save_store_fixture.h"

extern char** environ;

/// One started program. Its stdout and stderr go to files in `outDir`.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& outDir,
                 const std::string& name = "child")
        : outPath_(outDir + "/" + name + ".out"), errPath_(outDir + "/" + name + ".err") {
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv borrows the characters of `all`, so `all` must stay unchanged until posix_spawn
        // returns.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Reading stdin gives end of file at once instead of waiting on the terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed start leaves pid_ at -1, which makes Signal do nothing and Wait return false.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        // An assertion that leaves a test early must not leave a game running or a zombie behind.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Two copies would both kill and reap the same pid.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signal) const {
        if (pid_ > 0 && !exited_) ::kill(pid_, signal);
    }
    /// Waits for the end; false when it did not end within `timeout` (it is killed then).
    bool Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        if (pid_ <= 0) return false;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!exited_) {
            // WNOHANG makes waitpid return 0 while the child runs, so the deadline below gets
            // checked.
            const pid_t r = ::waitpid(pid_, &status_, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                break;
            }
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status_, 0);
                exited_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool exited() const { return exited_; }
    /// Exit code, or -1 when a signal ended it.
    int exitCode() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    int termSignal() const { return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    std::string out() const { return ReadFile(outPath_); }
    std::string err() const { return ReadFile(errPath_); }

private:
    std::string outPath_, errPath_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

/// Runs a program to its end.
struct Finished {
    int exitCode;
    std::string out, err;
};
inline Finished RunProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& outDir) {
    ChildProcess child(program, args, outDir, "run");
    const bool ended = child.Wait();
    // -2 marks a timeout or a failed start, apart from the -1 of a child ended by a signal.
    return {ended ? child.exitCode() : -2, child.out(), child.err()};
}
