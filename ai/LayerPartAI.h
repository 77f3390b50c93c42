#pragma once
// The AI classes that model descriptions name: CLayerPartAI, the base of a
// model's own AI (abstract), and CFlyweightLayerPartAI, the class of its
// activities. First versions without behaviour until the AI subsystem comes.

#include "core/PersistentObject.h"

class CLayerPartAI : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerPartAI)
};

class CFlyweightLayerPartAI : public CPersistentObject
{
  DECLARE_PERSISTENT(CFlyweightLayerPartAI)
};
