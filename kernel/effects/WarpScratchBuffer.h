#pragma once
// The one scratch buffer that warp effects skin frames into. A frame is
// skinned only between the begin and the end of one blit, so a single buffer
// serves every effect; it grows and never shrinks.

#include <cstdint>

// The buffer, at least n bytes, marked in use; when it must grow it is
// replaced by one of max(n, twice the capacity) bytes without its contents.
std::uint8_t* AcquireScratchBuffer(std::uint32_t n);
// Marks it free (size 0); the bytes stay allocated for the next draw.
void ReleaseScratchBuffer();
bool IsScratchBufferInUse();
std::uint32_t GetScratchBufferCapacity();
// Changes every time the buffer is acquired (and when the engine state is
// reset), never coming back to a value it had: a holder that finds the stamp
// its own acquire left knows that no one has written the bytes since, and
// can lend the skin it made again.
std::uint64_t GetScratchBufferStamp();
