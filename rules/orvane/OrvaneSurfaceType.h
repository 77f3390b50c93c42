#pragma once
// COrvaneSurfaceType: the game's surface type, which also says how far
// footsteps on it carry: "Max Distance" is the radius of a footstep noise
// before the member's stealth and move state scale it.

#include "rules/SurfaceType.h"

class COrvaneSurfaceType : public CSurfaceType
{
  DECLARE_PERSISTENT(COrvaneSurfaceType)
public:
  float GetMaxDistance() const { return m_maxDistance; }

private:
  float m_maxDistance = 100.0f;
};

// The "Max Distance" of the surface type at the index; 100 for an index that
// names none, an entry being loaded or a surface type of another kind.
float GetSurfaceTypeMaxDistance(int surfaceType);
