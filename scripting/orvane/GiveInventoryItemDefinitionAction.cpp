#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "missions/OrvaneSaveData.h"

IMPLEMENT_PERSISTENT(CGiveInventoryItemDefinitionAction, 1.0f, COrvaneAction)

void CGiveInventoryItemDefinitionAction::DeclareProperties(CPropertyBuilder<CGiveInventoryItemDefinitionAction>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Inventory Item Definition",
                                         CFieldAccess::Of(&CGiveInventoryItemDefinitionAction::m_definition), 4,
                                         &GetInventoryDefinitionList, 1, false));
  p.AddDescriptor(new CUnsignedProperty(
      "Count", nullptr, CFieldAccess::Of(&CGiveInventoryItemDefinitionAction::m_count), 4, 1, 1, 1, 999999));
}

int CGiveInventoryItemDefinitionAction::GetDiscoveredForm(CGameContext* game, int definition)
{
  const auto* saveData = game != nullptr ? dynamic_cast<const COrvaneSaveData*>(game->GetSaveData()) : nullptr;
  int discovered = definition;
  if (saveData == nullptr || !saveData->GetDiscoveredItem(definition, discovered)) {
    return definition;
  }
  return discovered;
}

COrvaneInventoryItemDefinition* CGiveInventoryItemDefinitionAction::FindGameDefinition(int definition)
{
  return dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(definition));
}

bool CGiveInventoryItemDefinitionAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  if (character == nullptr) {
    return false;
  }
  const int discovered = GetDiscoveredForm(FindGameContext(layer, character), m_definition);
  if (FindGameDefinition(discovered) == nullptr) {
    return false;
  }
  auto* item = new COrvaneInventoryItem;
  item->ResetProperties();
  item->SetDefinitionIndex(discovered);
  item->SetQuantity(static_cast<int>(m_count));
  if (!character->GetInventory()->AddItem(item)) {
    delete item; // a second "Can Only Have One" item
  }
  return true;
}

void CGiveInventoryItemDefinitionAction::AfterLoad()
{
  COrvaneAction::AfterLoad();
  // Read with a map or a saved game, before the action knows its game: the
  // designed definition loads now; a discovered form the game swaps in loads
  // when the action first runs.
  if (m_definition == 0) {
    return;
  }
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (table.GetEntryCount() == 0) {
    return;
  }
  const int index = m_definition >= 0 && m_definition < table.GetEntryCount() ? m_definition : 0;
  if (table.IsItemLoading(index)) {
    return;
  }
  if (CPersistentObject* definition = table.GetEntry(index)) {
    definition->AfterLoad();
  }
}
