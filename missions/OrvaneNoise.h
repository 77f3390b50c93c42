#pragma once
// COrvaneNoise: the noises of the game as a role of the live state: what the
// enemies hear, and the player's listening display that shows them. The
// noises and the display's switch are properties of the live state
// (COrvaneSaveData holds those fields, in the order written); this role is
// what reads and changes them.

#include "ai/noise/NoiseManager.h"

#include <cstdint>

class CFrameInterface;
class CLayerPart;
class CNetPacket;

class COrvaneNoise
{
public:
  COrvaneNoise(CNoiseManager& noiseManager, std::uint8_t& listeningState)
      : m_noiseManager(noiseManager), m_listeningState(listeningState)
  {
  }
  COrvaneNoise(const COrvaneNoise&) = delete;
  COrvaneNoise& operator=(const COrvaneNoise&) = delete;

  CNoiseManager& GetNoiseManager() { return m_noiseManager; }
  const CNoiseManager& GetNoiseManager() const { return m_noiseManager; }
  // Whether the listener hears a noise; see CNoiseManager::HearNoise.
  bool HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const
  {
    return m_noiseManager.HearNoise(listener, source, point);
  }
  // One step of play that is not paused: the noises fade.
  void Advance(float step) { m_noiseManager.Update(step); }
  // The player's listening display: the noises into the packet to that
  // player (nothing without one).
  void ForwardToNoiseManager(CNetPacket* packet) const { m_noiseManager.DrawDebug(packet); }
  // Draws the noise circles the host sent into the frame while "Listening
  // State" is on.
  void UpdateListeningDisplay(CFrameInterface* frame) const;
  bool GetListeningState() const { return m_listeningState != 0; }
  void SetListeningState(bool on) { m_listeningState = on ? 1 : 0; }

private:
  CNoiseManager& m_noiseManager;
  std::uint8_t& m_listeningState;
};
