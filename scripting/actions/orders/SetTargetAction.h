#pragma once
// CSetTargetAction: makes every enemy "Attacker" names attack the one part
// "Target to attack" names, without the sighting test. The victim must be
// collideable: a hidden pickup is no target.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CSetTargetAction : public CAction
{
  DECLARE_PERSISTENT(CSetTargetAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  void SetVictim(const char* text) { m_victim.Set(text); }
  void SetAttacker(const char* text) { m_attacker.Set(text); }

private:
  COwnedText m_victim;
  COwnedText m_attacker;
};
