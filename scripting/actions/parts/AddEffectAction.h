#pragma once
// CAddEffectAction: pushes a copy of its render-effect behaviour onto every
// animated entity "Who To Warp" names, with a sound. Without a behaviour it
// pushes nothing and fails.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CRenderEffectBehavior;

class CAddEffectAction : public CAction
{
  DECLARE_PERSISTENT(CAddEffectAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  void SetWhoToWarp(const char* targetName) { m_whoToWarp.Set(targetName); }
  void SetWarpSound(std::int32_t entry) { m_warpSound = entry; }
  void SetWarpBehavior(CRenderEffectBehavior* behavior);

private:
  COwnedText m_whoToWarp;
  std::int32_t m_warpSound = 0;
  TObjectPtr<CRenderEffectBehavior> m_warpBehavior;
};
