#pragma once
// CPlaySoundBySurfaceTypeAction: a footstep or impact sound chosen by the
// ground under a point held relative to a part: the first specialization for
// that surface type, else the default sound.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "entities/actions/PositionedAction.h"
#include "scripting/actions/sound/SyfaceTypeSoundItem.h"

#include <cstdint>

class CPlaySoundBySurfaceTypeAction : public CPositionedAction
{
  DECLARE_PERSISTENT(CPlaySoundBySurfaceTypeAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operation ---
  virtual int GetSurfaceTypeAt(CLayer* layer, int x, int y);

  // The sound for the surface type.
  std::int32_t ChooseSound(int surfaceType) const;
  void SetDefaultSound(std::int32_t entry) { m_defaultSound = entry; }
  void AddSpecialization(std::int32_t surfaceType, std::int32_t sound);
  void SetRelativeTo(const char* targetName) { m_relativeTo.Set(targetName); }

private:
  std::int32_t m_defaultSound = 0;
  TObjectArray<SyfaceTypeSoundItem> m_specializations;
  COwnedText m_relativeTo;
};
