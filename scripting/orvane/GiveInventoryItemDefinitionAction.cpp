/*
 * Gives a character a number of items built from an entry of the inventory definition table.
 * Execute first swaps the configured index for its discovered form, then looks up the definition,
 * makes an item from it, fills in index and count and adds it to the character. The static steps
 * stand apart so that other give actions and the pick-up task can use them. AfterLoad fetches the
 * configured entry ahead of play.
 */
#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "kernel/live/LiveState.h"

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
  const auto* saveData = game != nullptr ? game->GetSaveData() : nullptr;
  // Starts as the index itself; the lookup overwrites it only as an out parameter, and its value
  // counts only when the lookup answers true.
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

CInventoryItem* CGiveInventoryItemDefinitionAction::MakeItemOf(const COrvaneInventoryItemDefinition& definition)
{
  // The prototype belongs to the definition and is shared by all gives, so it is cloned, never
  // handed out itself.
  if (const CInventoryItem* prototype = definition.GetDefaultInventoryItem()) {
    return dynamic_cast<CInventoryItem*>(prototype->Clone());
  }
  auto* item = new COrvaneInventoryItem;
  item->ResetProperties();
  return item;
}

bool CGiveInventoryItemDefinitionAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  if (character == nullptr) {
    return false;
  }
  const int discovered = GetDiscoveredForm(FindGameContext(layer, character), m_definition);
  const COrvaneInventoryItemDefinition* definition = FindGameDefinition(discovered);
  if (definition == nullptr) {
    return false;
  }
  CInventoryItem* item = MakeItemOf(*definition);
  if (item == nullptr) {
    return false;
  }
  // Set after the item is made, since a clone brings the prototype's own index and quantity with
  // it. The discovered index is used, not the configured one.
  item->SetDefinitionIndex(discovered);
  item->SetQuantity(static_cast<int>(m_count));
  item->AddTo(nullptr, character);
  // The item stays owned by this method across AddTo and is released here.
  delete item;
  return true;
}

void CGiveInventoryItemDefinitionAction::PreloadDefinition(int definition)
{
  if (definition == 0) {
    return;
  }
  CObjectFileTable& table = GetInventoryDefinitionTable();
  // With an empty table not even the fallback entry 0 below exists.
  if (table.GetEntryCount() == 0) {
    return;
  }
  // An index outside the table falls back to entry 0: with 10 entries, 12 and -1 both become 0,
  // while 9 stays 9.
  const int index = definition >= 0 && definition < table.GetEntryCount() ? definition : 0;
  // Loading a definition can bring in an action that gives this same definition, whose AfterLoad
  // leads back here. Leaving an entry alone while it loads ends that circle.
  if (table.IsItemLoading(index)) {
    return;
  }
  if (CPersistentObject* loaded = table.GetEntry(index)) {
    loaded->AfterLoad();
  }
}

void CGiveInventoryItemDefinitionAction::AfterLoad()
{
  COrvaneAction::AfterLoad();
  // Read with a map or a saved game, before the action knows its game: the
  // designed definition loads now; a discovered form the game swaps in loads
  // when the action first runs.
  PreloadDefinition(m_definition);
}
