#pragma once
// CAddFootstepNoiseAction: the noise of a footstep: as loud as the ground's
// surface type lets it carry, scaled for a squad member by its stealth and
// its move state (a crouching member is quieter than a running one). Only
// "Age" is its own to set: the inherited attribute and radius keep their
// defaults (stealth, 100 pixels) and are neither written nor read.

#include "ai/noise/AddAttributeNoiseAction.h"

class CAddFootstepNoiseAction : public CAddAttributeNoiseAction
{
  DECLARE_PERSISTENT(CAddFootstepNoiseAction)
public:
  // 1 for anything but a squad member; for a member, its stealth factor (1
  // without live data) times the game's noise modifier of its move state.
  float GetNoiseFactor(CLayerPart* part) override;
  // The factor times the surface's "Max Distance", or times "Radius" while
  // no surface is known.
  float GetNoiseRadius(CLayerPart* part) override;

  // The surface type under the footstep (an index of the "Surface Types"
  // table); -1 for none.
  int GetSurfaceType() const { return m_surfaceType; }
  void SetSurfaceType(int surfaceType) { m_surfaceType = surfaceType; }

private:
  int m_surfaceType = -1;
};
