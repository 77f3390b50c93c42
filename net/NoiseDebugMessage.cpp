/*
 * Keeps one list of noise debug points for the whole program and carries additions and clears
 * through packets. After its type number a message holds a flag byte, nonzero for a clear; a zero
 * flag is followed by x, y and radius as float bit patterns. Receive changes the same list as the
 * free functions, while the write methods leave it alone.
 */
#include "net/NoiseDebugMessage.h"

#include "net/NetSession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
std::vector<SNoiseDebugPoint>& Points()
{
  static std::vector<SNoiseDebugPoint> points;
  return points;
}

std::uint32_t BitsOf(float value)
{
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(std::uint32_t bits)
{
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
} // namespace

void AddNoiseDebugPoint(float x, float y, float radius)
{
  std::vector<SNoiseDebugPoint>& points = Points();
  if (points.size() >= kMaxNoiseDebugPoints || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) {
    return;
  }
  if (points.size() == points.capacity()) {
    // Grow by a fifth at least, as the display list always has.
    const std::size_t grown = points.capacity() + points.capacity() / 5;
    // The larger of the two, since a fifth of a small capacity rounds to nothing: 4 stays 4, so 5
    // is reserved, while 10 becomes 12.
    points.reserve(std::max(points.size() + 1, grown));
  }
  points.push_back(SNoiseDebugPoint{radius, x, y});
}

void ClearNoiseDebugPoints()
{
  Points().clear();
}

const std::vector<SNoiseDebugPoint>& GetNoiseDebugPoints()
{
  return Points();
}

CNoiseDebugMessage& CNoiseDebugMessage::GetInstance()
{
  static CNoiseDebugMessage message;
  return message;
}

void CNoiseDebugMessage::WriteClear(CNetPacket& packet)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  // The length stays the same when this message is not registered in the packet; a lone flag byte
  // would then be read as the next type number.
  if (packet.GetLength() != before) {
    packet.WriteByte(1);
  }
}

void CNoiseDebugMessage::WritePoint(CNetPacket& packet, float x, float y, float radius)
{
  const std::size_t before = packet.GetLength();
  packet.WriteMessageType(this);
  if (packet.GetLength() == before) {
    return;
  }
  packet.WriteByte(0);
  packet.WriteInt(BitsOf(x));
  packet.WriteInt(BitsOf(y));
  packet.WriteInt(BitsOf(radius));
}

bool CNoiseDebugMessage::Receive(CNetPacket& packet, int player)
{
  std::uint8_t clear = 0;
  if (!packet.ReadByte(clear)) {
    return false;
  }
  std::uint32_t bits[3] = {};
  if (clear == 0 && !(packet.ReadInt(bits[0]) && packet.ReadInt(bits[1]) && packet.ReadInt(bits[2]))) {
    return false;
  }
  // Only the host may change the list; false makes ReadAndDispatch drop the rest of the packet.
  if (player != CNetSession::kHostId) {
    return false;
  }
  if (clear != 0) {
    ClearNoiseDebugPoints();
    return true;
  }
  const float x = FloatOf(bits[0]);
  const float y = FloatOf(bits[1]);
  const float radius = FloatOf(bits[2]);
  // Tested here too because AddNoiseDebugPoint drops such a point silently, while the message has
  // to fail. A full list still answers true.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) {
    return false;
  }
  AddNoiseDebugPoint(x, y, radius);
  return true;
}
