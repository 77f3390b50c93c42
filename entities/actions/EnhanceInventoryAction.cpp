/*
 * Passes one enhance time to the items of a character's inventory that belong to either of two
 * item classes. Execute hands the target name to ApplyToTargets, and ApplyToTarget does the work
 * for a single target.
 */
#include "entities/actions/EnhanceInventoryAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CEnhanceInventoryAction, 1.0f, CAction)

void CEnhanceInventoryAction::DeclareProperties(CPropertyBuilder<CEnhanceInventoryAction>& p)
{
  TargetNameProperty(p, "Target", &CEnhanceInventoryAction::m_target, "$Instigator");
  p.Float("Time To Enhance", &CEnhanceInventoryAction::m_timeToEnhance, 0.0f).Unit("Seconds");
}

bool CEnhanceInventoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

// A target that is not a character gives false; a character gives true even when no item in its
// inventory matches.
bool CEnhanceInventoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* character = dynamic_cast<CEntityCharacter*>(target);
  if (character == nullptr) {
    return false;
  }
  const CInventory& inventory = character->GetInventoryObject();
  for (std::uint32_t i = 0; i < inventory.GetItemCount(); ++i) {
    CInventoryItem* item = inventory.GetItem(static_cast<int>(i));
    // The two classes are tried in turn, so an item gets at most one call. A null item fails both
    // casts and is skipped.
    if (auto* game = dynamic_cast<COrvaneInventoryItem*>(item)) {
      game->SetEnhanceTime(character, m_timeToEnhance);
    } else if (auto* counted = dynamic_cast<COrvaneCountInventoryItem*>(item)) {
      counted->SetEnhanceTime(character, m_timeToEnhance);
    }
  }
  return true;
}
