/*
 * Adds a noise to the base's surface sound: the base's Execute calls the virtual GetSurfaceTypeAt,
 * the override here records the surface, and Execute then passes it to the embedded noise action.
 */
#include "scripting/actions/sound/AddFootstepAndSoundBySurfaceTypeAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CAddFootstepAndSoundBySurfaceTypeAction, 1.0f, CPlaySoundBySurfaceTypeAction)

void CAddFootstepAndSoundBySurfaceTypeAction::DeclareProperties(
    CPropertyBuilder<CAddFootstepAndSoundBySurfaceTypeAction>& p)
{
  p.Embedded("Footstep Noise", &CAddFootstepAndSoundBySurfaceTypeAction::m_footstepNoise);
}

int CAddFootstepAndSoundBySurfaceTypeAction::GetSurfaceTypeAt(CLayer* layer, int x, int y)
{
  m_lastSurfaceType = CPlaySoundBySurfaceTypeAction::GetSurfaceTypeAt(layer, x, y);
  return m_lastSurfaceType;
}

bool CAddFootstepAndSoundBySurfaceTypeAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                                      CLayerPart* instigator)
{
  // This has to run before the noise, because the lookup inside it is what refreshes
  // m_lastSurfaceType.
  if (!CPlaySoundBySurfaceTypeAction::Execute(layer, triggerPart, triggerAI, instigator)) {
    return false;
  }
  const CGameContext* game = FindGameContext(layer, instigator);
  // Without a game the mask is 0, so the flag test below matches no instigator and no noise is
  // made.
  const std::uint32_t selectable = game != nullptr ? game->GetSelectableCategoryMask() : 0u;
  if (instigator == nullptr || (instigator->GetFlags() & selectable) == 0) {
    return false;
  }
  m_footstepNoise.SetSurfaceType(m_lastSurfaceType);
  return RunForObject(&m_footstepNoise, layer, triggerPart, triggerAI, instigator, triggerPart);
}
