#pragma once
// The process-wide stack of deferred drawing pieces of the span buffer frame.
// A piece is its arguments followed by the address of the routine that draws
// it; the routine pops its own arguments. Flushing runs the stack from the
// top, so pieces submitted front to back are painted back to front. Entry 0
// holds 0 as the bottom marker while a frame is being built.
//
// The stack grows as needed up to a fixed limit; a piece that would pass the
// limit is refused whole (it is not drawn), so the stack never overflows and
// never holds half a piece.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

using DeferredValue = std::uintptr_t;
using DeferredRoutine = void (*)();

// Empties the stack and pushes the bottom marker.
void BeginDeferredFrame();
// Pushes the values and then the routine, all or nothing; false when refused.
bool PushDeferredPiece(std::initializer_list<DeferredValue> arguments, DeferredRoutine routine);
void PushDeferred(DeferredValue value);
// 0 when the stack is empty (so that a flush of an empty stack ends).
DeferredValue PopDeferred();
std::size_t GetDeferredCount();

// Runs routines from the top until the bottom marker.
void RunDeferredPieces();

// The largest number of entries the stack holds (tests lower it).
std::size_t GetDeferredLimit();
void SetDeferredLimit(std::size_t limit);
