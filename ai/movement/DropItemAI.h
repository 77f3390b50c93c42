#pragma once
// CDropItemAI: the item-drop AI: walks its owner to within reach of its
// targeting point and runs its destination action there, by default a drop
// at the target. A first version: the registration; the default drop action
// (its class comes with the item-drop actions; until then a new AI has no
// destination action) and the older files' drop keys come with the items
// subsystem.

#include "ai/movement/GotoPointAndDoActionAI.h"

class CDropItemAI : public CGotoPointAndDoActionAI
{
  DECLARE_PERSISTENT(CDropItemAI)
};
