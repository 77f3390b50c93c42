#pragma once
// CUseInventoryItemAction: the inventory check that also takes the items
// when the instigator carries enough of them. Its succeed and fail actions
// are not part of its own files; older files still fill them.

#include "scripting/actions/items/CheckForInventoryItemAction.h"

class CUseInventoryItemAction : public CCheckForInventoryItemAction
{
  DECLARE_PERSISTENT(CUseInventoryItemAction)
public:
  bool ConsumesItems() const override { return true; }
};
