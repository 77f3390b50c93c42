#pragma once
// COldBadPatrolAI: the patrol of older maps (the map preparation marks its
// parts as enemies). It walks legs of random length in random directions of
// twelve, each swept first against the layer; a character that finds all
// three tries blocked pauses two seconds and shortens its legs. An armed
// character near the first player fires on the way. All of them draw from one
// generator of the class, reseeded whenever one is made, so that old maps
// play the same legs every time.

#include "kernel/LayerPartAI.h"

#include <cstdint>

class CRandom;

class COldBadPatrolAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(COldBadPatrolAI)
public:
  static constexpr std::uint32_t kSeed = 2342342;
  static constexpr std::int32_t kShortestLeg = 120;
  static constexpr std::int32_t kLongestLeg = 200;
  static constexpr int kLegTries = 3;
  static constexpr float kPauseSeconds = 2.0f;
  // The first player nearer than this draws the patrol's fire.
  static constexpr float kFireRange = 640.0f;

  COldBadPatrolAI();

  void Update(CLayerPart* owner, float step) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Clears the owner's behaviours and sets it on its next leg.
  void StartNextLeg(CLayerPart* owner);

  static CRandom& GetRandom();

  float GetReturnHomeDist() const { return m_returnHomeDist; }
  void SetReturnHomeDist(float pixels) { m_returnHomeDist = pixels; }
  std::int32_t GetShortestLeg() const { return m_shortestLeg; }
  std::int32_t GetLongestLeg() const { return m_longestLeg; }
  void SetLegLengths(std::int32_t shortest, std::int32_t longest)
  {
    m_shortestLeg = shortest;
    m_longestLeg = longest;
  }
  bool IsReturningHome() const { return m_returningHome; }
  bool HasStartedWalking() const { return m_startedWalking; }
  // The direction (radians, in the map's perspective) and end of the last free leg.
  float GetLegDirection() const { return m_legDirection; }
  const SFloatPair& GetLegEnd() const { return m_legEnd; }

private:
  float m_returnHomeDist = -1.0f;
  // Not saved: the state of the legs.
  std::int32_t m_shortestLeg = kShortestLeg;
  std::int32_t m_longestLeg = kLongestLeg;
  bool m_lastLegBlocked = false;
  bool m_returningHome = false;
  bool m_startedWalking = false;
  float m_legDirection = 0.0f;
  SFloatPair m_legEnd{0.0f, 0.0f};
};
