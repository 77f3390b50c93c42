#include "scripting/actions/items/UseInventoryItemAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CUseInventoryItemAction, 1.0f, CCheckForInventoryItemAction)

void CUseInventoryItemAction::DeclareProperties(CPropertyBuilder<CUseInventoryItemAction>& p)
{
  // Retired in this class only: never written, still read under the old keys.
  p.Retire("Legacy Succeed Action Do NOT use");
  p.Retire("Legacy Fail Action Do NOT use");
}
