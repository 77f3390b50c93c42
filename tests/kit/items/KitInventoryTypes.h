#pragma once
// The inventory types the project's data holds, "None", "Primary" and
// "Secondary", put into the type list by name for suites that give items a
// type without reading a data folder. The engine-state reset empties the
// list again.

#include "items/InventoryDefinitionTables.h"

inline void FillKitInventoryTypes()
{
  const char* const names[] = {"None", "Primary", "Secondary"};
  GetInventoryTypeTable().SetEntries(names, 3);
}

inline int KitPrimaryType()
{
  return FindInventoryType("Primary");
}

inline int KitSecondaryType()
{
  return FindInventoryType("Secondary");
}
