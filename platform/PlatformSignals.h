#pragma once
// SIGINT and SIGTERM ask the game to close, exactly like the window's close
// button, so that a stopped game still shuts down cleanly (exit code 0).

// Installs the handlers; safe to call more than once.
void InstallCloseSignals();
// True once for every signal received since the last call.
bool TakeCloseSignal();
// True while a close signal waits to be taken, without taking it.
bool IsCloseSignalPending();
