#pragma once
// CAddFootstepAndSoundBySurfaceTypeAction: a footstep: the sound of the
// surface under its target, and, when a squad member made it, a footstep
// noise ("Footstep Noise") as far-reaching as that surface lets it be.

#include "ai/noise/AddFootstepNoiseAction.h"
#include "scripting/actions/sound/PlaySoundBySurfaceTypeAction.h"

class CAddFootstepAndSoundBySurfaceTypeAction : public CPlaySoundBySurfaceTypeAction
{
  DECLARE_PERSISTENT(CAddFootstepAndSoundBySurfaceTypeAction)
public:
  // Plays the sound; false when that fails or when the instigator is not in
  // the game's category of selectable squad members. Otherwise the noise
  // action runs with the surface of the last lookup (also of an earlier run
  // when this one found no target) and its result is the answer.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // The base's lookup, remembered as the last surface.
  int GetSurfaceTypeAt(CLayer* layer, int x, int y) override;

  CAddFootstepNoiseAction& GetFootstepNoise() { return m_footstepNoise; }
  int GetLastSurfaceType() const { return m_lastSurfaceType; }

private:
  CAddFootstepNoiseAction m_footstepNoise;
  int m_lastSurfaceType = -1;
};
