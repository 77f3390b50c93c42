#pragma once
// CNoiseDebugMessage: the host's noises for a player's listening display.
// Each message is a flag byte: 1 clears the player's display points, 0 is
// followed by one point (x, y and radius as 32-bit float patterns).
//
// The received points live in one global list on the player's side, which
// the game state draws while listening is switched on. Only the host's
// messages are taken, values that are not finite are refused, and the list
// holds at most kMaxNoiseDebugPoints points.

#include "net/NetPacket.h"

#include <cstddef>
#include <vector>

// One point of the listening display: a noise circle seen at an angle.
struct SNoiseDebugPoint {
  float radius;
  float x;
  float y;
};

inline constexpr std::size_t kMaxNoiseDebugPoints = 4096;

// Appends a point (dropped once the list is full or a value is not finite).
void AddNoiseDebugPoint(float x, float y, float radius);
void ClearNoiseDebugPoints();
const std::vector<SNoiseDebugPoint>& GetNoiseDebugPoints();

class CNoiseDebugMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CNoiseDebugMessage"; }
  static CNoiseDebugMessage& GetInstance();

  // The clearing form; nothing into a packet that does not know the type.
  void WriteClear(CNetPacket& packet);
  // One point.
  void WritePoint(CNetPacket& packet, float x, float y, float radius);
  // False for a message cut short, one not sent by the host, or a point with
  // a value that is not finite; nothing is applied then.
  bool Receive(CNetPacket& packet, int player) override;
};
