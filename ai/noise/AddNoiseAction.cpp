/*
 * Adds a noise with a set radius and lifetime to the noise manager of the running game, and can
 * draw that radius for debugging. The manager is looked up anew at each Execute, and derived
 * actions share the same lookup.
 */
#include "ai/noise/AddNoiseAction.h"

#include "ai/noise/NoiseManager.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "kernel/AIBase.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/live/LiveState.h"

IMPLEMENT_PERSISTENT(CAddNoiseAction, 1.0f, CAction)

namespace
{
// The inverse of the map's vertical factor: circles on the ground are drawn
// this flat.
constexpr float kGroundYScale = 0.712766f;
} // namespace

void CAddNoiseAction::DeclareProperties(CPropertyBuilder<CAddNoiseAction>& p)
{
  p.Float("Radius", &CAddNoiseAction::m_radius, 100.0f);
  p.Float("Age", &CAddNoiseAction::m_age, 1.0f).Unit("Seconds");
}

CNoiseManager* CAddNoiseAction::GetGameNoiseManager(CGameContext* game)
{
  CLiveState* state = game != nullptr ? game->GetSaveData() : nullptr;
  // The result points into the live state, so callers must not delete it.
  return state != nullptr ? &state->GetNoiseManager() : nullptr;
}

bool CAddNoiseAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  if (CNoiseManager* manager = GetGameNoiseManager(FindGameContext(layer, triggerPart))) {
    manager->AddNoise(triggerPart, m_radius, m_age);
  }
  return true;
}

void CAddNoiseAction::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  // A radius of 100 reaches about 71.3 up and down on the map, which the vertical factor 1.4029851
  // used for hearing stretches back to 100, so the ellipse shows the range that is tested.
  CAIBase::DrawEllipse(frame, centre, m_radius, kGroundYScale, CColor(128, 255, 128, 255));
}
