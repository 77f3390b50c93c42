/*
 * Records packet sizes in a ring of 64 shared by every caller and draws them as green bars, the
 * newest at the right.
 */
#include "net/PacketSizeGraph.h"

#include "core/EngineState.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::size_t kSampleCount = 64;
constexpr int kBytesPerPixel = 8;

std::array<std::size_t, kSampleCount> g_sizes{};
std::size_t g_next = 0;
const bool kPacketGraphReset = AddEngineStateReset([] {
  g_sizes.fill(0);
  g_next = 0;
});

} // namespace

std::size_t GetPacketSizeGraphSample(std::size_t age)
{
  // Age 0 is the newest: with g_next at 0 it is index (0 + 64 - 1 - 0) % 64 = 63. An age of 64 or
  // more answers 0.
  return age < kSampleCount ? g_sizes[(g_next + kSampleCount - 1 - age) % kSampleCount] : 0;
}

bool IsPacketSizeGraphEmpty()
{
  return std::all_of(g_sizes.begin(), g_sizes.end(), [](std::size_t size) { return size == 0; });
}

void DrawPacketSizeGraph(const CNetPacket& packet, CFrameInterface* frame)
{
  // Recorded before the frame is checked, so the history goes on even when there is nothing to
  // draw on.
  g_sizes[g_next] = packet.GetLength();
  g_next = (g_next + 1) % kSampleCount;
  if (frame == nullptr) {
    return;
  }
  const int bottom = frame->GetHeight();
  const CColor color(0, 255, 0, 255);
  for (std::size_t age = 0; age < kSampleCount; ++age) {
    // Whole pixels only: 7 bytes draw nothing, 80 bytes a bar of 10.
    const int height = static_cast<int>(GetPacketSizeGraphSample(age) / kBytesPerPixel);
    if (height <= 0) {
      continue;
    }
    const int x = static_cast<int>(kSampleCount - 1 - age) * 2;
    frame->FillRectCoords(x, bottom - std::min(height, bottom), x + 1, bottom, &color);
  }
}
