#pragma once
// CEntityStationaryCharacter: a character that does not walk (a turret, a
// console operator). Damaging ground hurts it even while it is not Active.

#include "entities/EntityCharacter.h"

class CEntityStationaryCharacter : public CEntityCharacter
{
  DECLARE_PERSISTENT(CEntityStationaryCharacter)
public:
  void Update(float step) override { UpdateOnGround(step); }
};
