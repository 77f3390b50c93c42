#pragma once
// CFakeRenderHeightAction: lifts every entity its "Target" names to "New
// Render Height" and moves it down the screen by as much, so the entity
// keeps its place in the picture but sorts as if it stood further south.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CFakeRenderHeightAction : public CAction
{
  DECLARE_PERSISTENT(CFakeRenderHeightAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_target;
  std::int32_t m_newRenderHeight = 0;
};
