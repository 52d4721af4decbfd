/*
 * Turns SIGINT and SIGTERM into a number that the frame loop polls, so that saving happens in
 * ordinary code and not inside a signal handler.
 */
#include "programs/game/quit_signals.h"

#include <signal.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signal) {
    g_quitSignal = signal;
}
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default way out
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal() {
    return g_quitSignal;
}
