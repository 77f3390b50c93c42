#pragma once
// CDropItemAI: the item-drop AI: walks its owner to within reach of its
// targeting point and runs its destination action there, by default a drop
// at the target. Older files kept the drop settings in the AI itself; they
// are moved into its drop action as they are read.

#include "ai/movement/GotoPointAndDoActionAI.h"

class CDropItemAction;

class CDropItemAI : public CGotoPointAndDoActionAI
{
  DECLARE_PERSISTENT(CDropItemAI)
public:
  // "Model to Create", "New Name", "Deploy Sequence" and "Offset In Front Of"
  // go to the drop action (ignored without one); other keys as a go-to AI's.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

private:
  // The old keys, for a drop destination action; false for any other key.
  static bool ReadDropKey(CDropItemAction& drop, const char* key, const char* value);
};
