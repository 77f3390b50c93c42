#pragma once
// CPainAction: hurts every destructible entity its "Target" names by "Hit
// Points" of "Damage Type" (the instigator dealing it), with a sound.

#include "core/ScalarProperties.h"
#include "scripting/Action.h"

#include <cstdint>

class CPainAction : public CAction
{
  DECLARE_PERSISTENT(CPainAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  float m_hitPoints = 1.0f;
  std::int32_t m_damageType = 0;
  std::int32_t m_sound = 0;
  COwnedText m_target;
};
