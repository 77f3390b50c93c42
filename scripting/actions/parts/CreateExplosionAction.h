#pragma once
// CCreateExplosionAction: sets off an explosion effect (a temporary entity
// of "Explosion Model" that plays "Idle" once and goes) at every part its
// "Location Entity" names, shifted by the offsets. It deals no damage.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CCreateExplosionAction : public CAction
{
  DECLARE_PERSISTENT(CCreateExplosionAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  std::int32_t m_explosionModel = 0;
  COwnedText m_locationEntity;
  float m_xOffset = 0.0f;
  float m_yOffset = 0.0f;
  std::int32_t m_heightOffset = 0;
  std::uint8_t m_playDefaultSound = 1;
};
