#pragma once
// CCheckExistenceAction: a query: true when at least "Desired Minimum Count"
// of the parts "Name To Check For" names exist and are active.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CCheckExistenceAction : public CAction
{
  DECLARE_PERSISTENT(CCheckExistenceAction)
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
