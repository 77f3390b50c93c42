#pragma once
// CNoiseManager: the running game's noises, newest first. The live game state
// holds one; it counts the noises down each step and answers the AIs that
// listen. The manager owns its noises.
//
// Saved with the game state: the text form lists each noise after the key
// "Sound Area Part", the binary form counts them; both are read back to the
// front of the list, so a read reverses the order.
// The listening display: each step the host sends every player the noises
// (CNoiseDebugMessage), which the player draws while listening is on.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CFrameInterface;
class CLayerPart;
class CNetPacket;
class CNoise;

class CNoiseManager : public CPersistentObject
{
  DECLARE_PERSISTENT(CNoiseManager)
public:
  CNoiseManager() = default;
  ~CNoiseManager() override;

  // A noise of the source (none allowed: it is never heard) at the centre of
  // the source's root, lasting the given seconds; put at the front.
  CNoise* AddNoise(CLayerPart* source, float radius, float time);
  // Whether the listener hears a noise: the newest whose source lies on the
  // listener's layer strictly within its radius (vertical distance counted
  // 1.4029851 times, measured to the source where it is now), the listener
  // being a movable entity with a clear full-height line to the point where
  // the noise was made (the source itself never blocks it). On success the
  // source and that point; else the outputs are left alone.
  bool HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const;
  // Notes each source's height, counts the noises down and deletes those
  // whose time ran out.
  void Update(float step);

  // Writes into a player's host-to-player packet (nothing without one) the
  // clearing message and then one point per noise, newest first: the point
  // where it was made raised by the source's last height, and a radius that
  // grows from 0 to the full radius as the noise ages (at once for a noise
  // made without lifetime).
  void DrawDebug(CNetPacket* packet) const;
  // The displayed radius of the noise.
  static float GetDisplayRadius(const CNoise& noise);

  CNoise* GetFirst() const { return m_first; }
  std::uint32_t GetCount() const;
  // Deletes every noise.
  void Clear();
  // Registers every noise with its source part (after a read).
  void ListenToSources();

  void AfterLoad() override;
  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;

private:
  void PushFront(CNoise* noise);
  void Unlink(CNoise* noise);

  CNoise* m_first = nullptr;
};

// The received listening display points in blue: for each, the right and left
// quarters of its ellipse, at its radius and at 0.9375 of it.
void DrawNoiseDebugPoints(CFrameInterface* frame);
