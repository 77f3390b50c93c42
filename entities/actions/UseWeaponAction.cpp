/*
 * Passes a use on to the item whose definition the instigator discharged last, or runs a
 * substitute shot when no such item takes it. Execute tries HandOverToItem first and falls back to
 * RunStandInShot, which creates an action by its class name, gives it this action's offsets and
 * runs it.
 */
#include "entities/actions/UseWeaponAction.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include <memory>

IMPLEMENT_PERSISTENT(CUseWeaponAction, 2.0f, COrvanePositionedAction)

void CUseWeaponAction::DeclareProperties(CPropertyBuilder<CUseWeaponAction>&) {}

bool CUseWeaponAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  if (HandOverToItem(instigator)) {
    return true;
  }
  return RunStandInShot(layer, triggerPart, triggerAI, instigator);
}

bool CUseWeaponAction::HandOverToItem(CLayerPart* instigator)
{
  auto* user = dynamic_cast<CEntityCharacter*>(instigator);
  // A negative index counts as no discharge on record, so the definition is not asked for.
  if (user == nullptr || user->GetLastDischargeDefinitionIndex() < 0) {
    return false;
  }
  const auto* definition = dynamic_cast<COrvaneInventoryItemDefinition*>(user->GetLastDischargeItemDefinition());
  CInventoryItem* held =
      definition != nullptr ? user->GetInventoryObject().FindItemByDefinitionObject(definition) : nullptr;
  CLayerPart* target = user->GetCurrentTarget();
  if (auto* item = dynamic_cast<COrvaneInventoryItem*>(held)) {
    item->UseOn(user, target, GetForwardPosition(), GetLateralPosition(), GetHeight());
    return true;
  }
  if (auto* counted = dynamic_cast<COrvaneCountInventoryItem*>(held)) {
    counted->UseOn(user, target, GetForwardPosition(), GetLateralPosition(), GetHeight());
    return true;
  }
  return false;
}

bool CUseWeaponAction::RunStandInShot(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator)
{
  // The shot class lives with the game's weapon actions, above this folder;
  // a program without them has no stand-in.
  const CClassInfo* shotClass = CClassRegistry::Get().FindClass(kStandInShotClass);
  // The shot lives for this call only: the pointer deletes it on every way out, also when the cast
  // below fails.
  std::unique_ptr<CPersistentObject> object(shotClass != nullptr ? shotClass->Create() : nullptr);
  auto* shot = dynamic_cast<CPositionedAction*>(object.get());
  if (shot == nullptr) {
    return false;
  }
  shot->ResetProperties();
  // Has to follow ResetProperties, which puts the offsets back to their defaults.
  shot->SetOffsets(GetForwardPosition(), GetLateralPosition(), GetHeight());
  return CAction::RunForObject(shot, layer, triggerPart, triggerAI, instigator, this);
}
