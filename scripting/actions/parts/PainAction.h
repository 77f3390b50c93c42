#pragma once
// CPainAction: hurts every destructible entity its "Target" names by "Hit
// Points" of "Damage Type" (the instigator dealing it), with a sound.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CPainAction : public CAction
{
  DECLARE_PERSISTENT(CPainAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  // For actions that code builds (doors hurting what they close on).
  void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
  void SetDamageType(std::int32_t damageType) { m_damageType = damageType; }
  void SetSound(std::int32_t sound) { m_sound = sound; }
  void SetTarget(const char* text) { m_target.Set(text); }

private:
  float m_hitPoints = 1.0f;
  std::int32_t m_damageType = 0;
  std::int32_t m_sound = 0;
  COwnedText m_target;
};
