#pragma once
// COldBadPatrolAI: the patrol AI of older maps; the map preparation marks its parts as enemies. This first version is
// the class only; its behaviour comes with the AI subsystem.

#include "ai/AIBase.h"

class COldBadPatrolAI : public CAIBase
{
  DECLARE_PERSISTENT(COldBadPatrolAI)
};
