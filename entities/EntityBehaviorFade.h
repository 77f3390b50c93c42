#pragma once
// CEntityBehaviorFade: moves its entity's opacity from 0 to 1 (in) or from 1
// to 0 (out) over its time. Nothing is set at Begin: the old opacity shows
// until the first update.

#include "entities/EntityBehaviorTransition.h"

class CEntityBehaviorFade : public CEntityBehaviorTransition
{
  DECLARE_PERSISTENT(CEntityBehaviorFade)
public:
  bool Update(float step, CEntityAnimated* entity) override;
};
