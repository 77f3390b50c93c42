/*
 * Registers an action type and declares its single property, an inventory definition picked from
 * the shared list and labelled as obsolete for whoever edits the action.
 */
#include "game/actions/UndiscoverInventoryNextBriefingAction.h"

#include "game/actions/GameEnumProperty.h"
#include "items/InventoryDefinitionTables.h"

IMPLEMENT_PERSISTENT(CUndiscoverInventoryNextBriefingAction, 1.0f, COrvaneAction)

void CUndiscoverInventoryNextBriefingAction::DeclareProperties(
    CPropertyBuilder<CUndiscoverInventoryNextBriefingAction>& p)
{
  GameEnumProperty(p, "This is obsolete, do not use", &CUndiscoverInventoryNextBriefingAction::m_obsoleteItem,
                   &GetInventoryDefinitionList);
}
