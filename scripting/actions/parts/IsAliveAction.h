#pragma once
// CIsAliveAction: a query: true when at least "Desired Minimum Count" of the
// destructible entities "Name To Check For" names are active and have hit
// points left.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CIsAliveAction : public CAction
{
  DECLARE_PERSISTENT(CIsAliveAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_nameToCheckFor;
  std::uint32_t m_desiredMinimumCount = 1;
  // Counted during one run only; never saved.
  std::uint32_t m_count = 0;
};
