#pragma once
// SIGINT and SIGTERM end the game the way closing its window does, with or without a window: the
// frame loop stops at the end of the frame, the game saves, and the report and trace are written.
// A second signal ends the program at once.

/// Installs the handlers (before the backend opens, so that every backend leaves them in place).
void InstallQuitSignals();
/// The signal that asked the game to quit, or 0.
int QuitSignal();
