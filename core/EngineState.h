#pragma once
// The program-wide state that outlives one use of the engine (globals the
// engine keeps, mounted archives, loaded tables, hooks) goes back to how the
// program starts through one call. Each subsystem adds the reset of its own
// state once, at start-up; tests call ResetEngineState after every case, so
// no test restores globals by hand. State that subsystems register at
// start-up (classes, lists, factories) is kept.

using EngineStateReset = void (*)();

// Adds a subsystem's reset; the resets run in the reverse order of adding,
// so that higher subsystems let go of their state before the ones below them.
bool AddEngineStateReset(EngineStateReset reset);
void ResetEngineState();
