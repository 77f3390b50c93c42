#pragma once
// CSpawnPointAI: marks a part as a place where characters enter a map. This
// first version places the part with the spawn point's facing; the "Spawn
// Action" run on arrival comes with the scripting subsystem.

#include "ai/AIBase.h"

class CSpawnPointAI : public CAIBase
{
  DECLARE_PERSISTENT(CSpawnPointAI)
public:
  // The placed part takes the spawn part's facing.
  virtual void Spawn(CLayerPart* spawnPart, CLayerPart* placedPart);
  int GetSpawnCount() const { return m_spawnCount; }

private:
  int m_spawnCount = 0;
};
