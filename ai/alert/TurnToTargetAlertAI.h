#pragma once
// CTurnToTargetAlertAI: an alerted entity keeps turning towards its current
// target (or, without one, once towards its targeting point) and idles. It
// never finishes by itself: the state that runs it ends it.

#include "ai/orvane/OrvaneAlertAI.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityBehaviorTurnToAngle.h"

class CTurnToTargetAlertAI : public COrvaneAlertAI
{
  DECLARE_PERSISTENT(CTurnToTargetAlertAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  CEntityBehaviorTurnToAngle& GetTurnBehavior() { return m_turn; }
  CEntityBehaviorIdle& GetIdleBehavior() { return m_idle; }

  // The bearing from the owner's centre to the target's, in [0, 2 pi).
  static float BearingToPart(const CLayerPart* owner, const CLayerPart* target);

private:
  CEntityBehaviorTurnToAngle m_turn;
  CEntityBehaviorIdle m_idle;
};
