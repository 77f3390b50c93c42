/*
 * Hands out one global byte buffer and records whether it is held. Acquiring does not test the
 * mark, so callers ask IsScratchBufferInUse first.
 */
#include "kernel/effects/WarpScratchBuffer.h"

#include "core/EngineState.h"

#include <algorithm>
#include <memory>

namespace
{
struct SScratchBuffer {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t capacity = 0;
  std::uint32_t size = 0;
  bool inUse = false;
};

SScratchBuffer g_scratch;
// Outside the buffer's state, so that a reset moves it on instead of back.
std::uint64_t g_stamp = 0;

// The constant is there for its initialiser, which registers the reset during static
// initialisation.
const bool kScratchBufferResetAdded = AddEngineStateReset([] {
  g_scratch = SScratchBuffer();
  ++g_stamp;
});
} // namespace

std::uint8_t* AcquireScratchBuffer(std::uint32_t n)
{
  if (g_scratch.capacity < n) {
    // Doubled in 64 bits so that it cannot wrap before the cap: a capacity of 100 grows to 200 for
    // 120 bytes and to 300 for 300.
    const std::uint64_t doubled = static_cast<std::uint64_t>(g_scratch.capacity) * 2;
    const auto capacity =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(n, doubled), UINT32_MAX));
    g_scratch.bytes = std::make_unique<std::uint8_t[]>(capacity);
    g_scratch.capacity = capacity;
  }
  g_scratch.size = n;
  g_scratch.inUse = true;
  ++g_stamp;
  return g_scratch.bytes.get();
}

void ReleaseScratchBuffer()
{
  g_scratch.size = 0;
  g_scratch.inUse = false;
}

bool IsScratchBufferInUse()
{
  return g_scratch.inUse;
}

std::uint32_t GetScratchBufferCapacity()
{
  return g_scratch.capacity;
}

std::uint64_t GetScratchBufferStamp()
{
  return g_stamp;
}
