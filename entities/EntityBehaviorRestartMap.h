#pragma once
// CEntityBehaviorRestartMap: raises the layer game's restart-map request,
// which brings up the death window; it ends at its first update.

#include "entities/EntityBehavior.h"

class CEntityBehaviorRestartMap : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorRestartMap)
public:
  bool Begin(CEntityAnimated* entity) override;
};
