#pragma once
// COffsetYSortAction: shifts the drawing order of every entity its "Target"
// names by adding "Y Sort Offset" to its model's "Sorting Y". The model is
// shared: every entity of the model moves with it, and runs add up.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class COffsetYSortAction : public CAction
{
  DECLARE_PERSISTENT(COffsetYSortAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_target;
  std::int32_t m_ySortOffset = 0;
};
