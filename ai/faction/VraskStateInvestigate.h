#pragma once
// CVraskStateInvestigate: the enemy goes to look at a point where something
// was. For the first seconds (longer at a higher difficulty) the point
// follows the lost target where it really is; a target in sight or a noise
// from one ends the search. When the point cannot be reached it is pulled
// in towards the enemy, a few times, before the sub-AI gives up.

#include "ai/faction/VraskState.h"

#include <cstdint>

class CVraskStateInvestigate : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInvestigate)
public:
  // After this many failures the sub-AI is told to give up.
  static constexpr std::uint32_t kMaxFailures = 4;

  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }

  float GetTimeToTrackTarget() const { return m_timeToTrackTarget; }
  std::uint32_t GetNumFailed() const { return m_numFailed; }

private:
  // A noise from a valid part other than the candidate makes its maker the
  // target; true when a state was requested.
  bool Listen(CLayerPart* owner, CLayerPart* candidate);

  float m_timeToTrackTarget = 0.0f;
  std::uint32_t m_numFailed = 0;
};
