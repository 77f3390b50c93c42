#pragma once
// CLayerPartAI, the base of every AI class attached to a part (and of a
// model's own AI), and CFlyweightLayerPartAI, the AIs of which one instance
// serves every entity of a model: a model's "Activity/Activity" array holds
// them and each entity runs them with itself as owner, so they keep nothing
// per part in their fields. Both are abstract and add no properties.

#include "kernel/AIBase.h"

class CLayerPartAI : public CAIBase
{
  DECLARE_PERSISTENT(CLayerPartAI)
};

class CFlyweightLayerPartAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CFlyweightLayerPartAI)
};
