/*
 * Gives an item only to a character that does not hold it yet. Execute tests the designed
 * definition, translates it to its discovered form, builds a temporary item of that form, adds it
 * and frees it, and then runs the succeed action. The fail action belongs to one case, the item
 * being held already; other failures return false with no follow-up. AfterLoad preloads the
 * definition, ahead of the first run.
 */
#include "scripting/actions/items/GiveOneInventoryItemAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/GameContext.h"
#include "scripting/actions/logic/GameEnumProperty.h"
#include "scripting/orvane/GiveInventoryItemDefinitionAction.h"

IMPLEMENT_PERSISTENT(CGiveOneInventoryItemAction, 1.0f, COrvaneAction)

void CGiveOneInventoryItemAction::DeclareProperties(CPropertyBuilder<CGiveOneInventoryItemAction>& p)
{
  using C = CGiveOneInventoryItemAction;
  GameEnumProperty(p, "Inventory Item Definition", &C::m_definition, &GetInventoryDefinitionList);
  p.Object("Succeed Action", &C::m_succeedAction, CAction::GetStaticClassInfo());
  p.Object("Fail Action", &C::m_failAction, CAction::GetStaticClassInfo());
}

bool CGiveOneInventoryItemAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                          CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  if (character == nullptr) {
    return false;
  }
  // The holding test names the designed definition, not its discovered form.
  if (character->GetInventory()->CountQuantity(m_definition) > 0) {
    if (CAction* onFailure = m_failAction.Get()) {
      Run(onFailure, layer, triggerPart, triggerAI, instigator, this, &m_failAction);
    }
    return false;
  }
  using CGive = CGiveInventoryItemDefinitionAction;
  // From here on the discovered index counts: if definition 5 has the discovered form 8, the test
  // above used 5 and the item is built as 8.
  const int discovered = CGive::GetDiscoveredForm(FindGameContext(layer, character), m_definition);
  const COrvaneInventoryItemDefinition* definition = CGive::FindGameDefinition(discovered);
  CInventoryItem* item = definition != nullptr ? CGive::MakeItemOf(*definition) : nullptr;
  if (item == nullptr) {
    return false;
  }
  // Only items of the COrvaneInventoryItem kind are given; another kind is freed and the action
  // fails.
  if (dynamic_cast<COrvaneInventoryItem*>(item) == nullptr) {
    delete item;
    return false;
  }
  // Set before AddTo, so that the item is added under its discovered index.
  item->SetDefinitionIndex(discovered);
  item->AddTo(nullptr, character);
  // The item still belongs to this method after AddTo, which therefore must not keep the pointer.
  delete item;
  // Runs once the item has been added, so the action can count on it; its answer does not change
  // the result.
  if (CAction* onSuccess = m_succeedAction.Get()) {
    Run(onSuccess, layer, triggerPart, triggerAI, instigator, this, &m_succeedAction);
  }
  return true;
}

void CGiveOneInventoryItemAction::AfterLoad()
{
  // The base class finishes its own loading first; the preload then uses the definition read from
  // the file.
  COrvaneAction::AfterLoad();
  CGiveInventoryItemDefinitionAction::PreloadDefinition(m_definition);
}
