#pragma once
// The AI classes that model descriptions name: CLayerPartAI, the AI attached
// to one layer part and the base of a model's own AI (abstract), and
// CFlyweightLayerPartAI, the class of its activities. First versions without
// behaviour until the AI subsystem comes; the flyweight AI does not derive
// from CAIBase yet.

#include "ai/AIBase.h"
#include "core/PersistentObject.h"

class CLayerPartAI : public CAIBase
{
  DECLARE_PERSISTENT(CLayerPartAI)
};

class CFlyweightLayerPartAI : public CPersistentObject
{
  DECLARE_PERSISTENT(CFlyweightLayerPartAI)
};
