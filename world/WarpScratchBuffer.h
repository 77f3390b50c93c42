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
