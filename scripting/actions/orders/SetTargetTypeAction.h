#pragma once
// CSetTargetTypeAction: changes which categories the skeleton AI of every
// part "Entity Name" names may target, and restarts that AI.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CSetTargetTypeAction : public CAction
{
  DECLARE_PERSISTENT(CSetTargetTypeAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  void SetEntityName(const char* text) { m_entityName.Set(text); }
  void SetValidTargets(std::uint32_t categories) { m_validTargets = categories; }
  std::uint32_t GetValidTargets() const { return m_validTargets; }

private:
  COwnedText m_entityName;
  std::uint32_t m_validTargets = 0;
};
