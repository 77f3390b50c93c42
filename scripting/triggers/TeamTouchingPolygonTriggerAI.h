#pragma once
// CTeamTouchingPolygonTriggerAI: runs "Action" when as many parts of the
// player category stand in its owner's polygon as the current team has
// members. Every part of the category counts, member or not, and an empty
// team matches at once: maps rely on both. Its owner takes part in no
// collision.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;

class CTeamTouchingPolygonTriggerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CTeamTouchingPolygonTriggerAI)
public:
  void Update(CLayerPart* owner, float step) override;
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;

  void SetAction(CAction* action);
  void SetTriggerOnlyOnce(bool on) { m_triggerOnlyOnce = on ? 1 : 0; }
  bool CanStillBeTriggered() const { return m_canStillBeTriggered != 0; }

private:
  TObjectPtr<CAction> m_action;
  std::uint8_t m_triggerOnlyOnce = 1;
  std::uint8_t m_canStillBeTriggered = 1;
};
