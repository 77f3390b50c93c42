#pragma once
// CAddEffectToTeam: every present member of the current team gets a copy of
// "Warp Behavior" and plays "Warp Sound" (entry 0 plays nothing).

#include "core/ObjectProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CRenderEffectBehavior;

class CAddEffectToTeam : public COrvaneAction
{
  DECLARE_PERSISTENT(CAddEffectToTeam)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetWarpBehavior(CRenderEffectBehavior* behavior);

private:
  std::int32_t m_warpSound = 0;
  TObjectPtr<CRenderEffectBehavior> m_warpBehavior;
};
