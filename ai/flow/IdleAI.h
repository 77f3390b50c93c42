#pragma once
// CIdleAI: keeps an animated entity idling (breathing, now and then a
// fidget) through an embedded idle behaviour; other parts are left alone.

#include "entities/EntityBehaviorIdle.h"
#include "kernel/LayerPartAI.h"

class CIdleAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CIdleAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  CEntityBehaviorIdle& GetIdleBehavior() { return m_idle; }

private:
  CEntityBehaviorIdle m_idle;
};
