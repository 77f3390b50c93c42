#pragma once
// CFollowPathAI: walks a path once, to its last corner, and then tells its
// character that the AI's work is done.

#include "ai/patrol/PatrolPathAI.h"

class CFollowPathAI : public CPatrolPathAI
{
  DECLARE_PERSISTENT(CFollowPathAI)
public:
  // The path's defaults, then the one-way order of this class.
  void ResetProperties() override;
};
