/*
 * Registers the retired class and its single property and defines no Execute, so the action can be
 * loaded without doing any work of its own.
 */
#include "scripting/actions/items/UndiscoverInventoryNextBriefingAction.h"

#include "items/InventoryDefinitionTables.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CUndiscoverInventoryNextBriefingAction, 1.0f, COrvaneAction)

void CUndiscoverInventoryNextBriefingAction::DeclareProperties(
    CPropertyBuilder<CUndiscoverInventoryNextBriefingAction>& p)
{
  // Keeps a place for the value stored in old maps; nothing here reads it.
  GameEnumProperty(p, "This is obsolete, do not use", &CUndiscoverInventoryNextBriefingAction::m_obsoleteItem,
                   &GetInventoryDefinitionList);
}
