/*
 * Heals through an embedded health action and then plays the use sound of the item the instigator
 * has selected. The healing runs first, so a failed one returns false without a sound.
 */
#include "scripting/orvane/GiveHealthWeaponAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

IMPLEMENT_PERSISTENT(CGiveHealthWeaponAction, 1.0f, COrvanePositionedAction)

void CGiveHealthWeaponAction::DeclareProperties(CPropertyBuilder<CGiveHealthWeaponAction>& p)
{
  p.Embedded("Health action", &CGiveHealthWeaponAction::m_healthAction);
}

bool CGiveHealthWeaponAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator)
{
  if (!CAction::RunForObject(&m_healthAction, layer, triggerPart, triggerAI, instigator, this)) {
    return false;
  }
  // The sound is an extra: an instigator that is no character, or a current item that is not a
  // game item or has no definition, skips it. The result stays true because the healing has
  // already been done.
  if (auto* user = dynamic_cast<CEntityCharacter*>(instigator)) {
    const CInventory& inventory = user->GetInventoryObject();
    const auto* item = dynamic_cast<COrvaneInventoryItem*>(inventory.GetItem(inventory.GetCurrentIndex()));
    if (const COrvaneInventoryItemDefinition* definition = item != nullptr ? GetOrvaneItemDefinition(item) : nullptr) {
      user->PlaySound(definition->GetUseSound());
    }
  }
  return true;
}
