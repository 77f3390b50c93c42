/*
 * Handles an item that could not be used: depending on the focus and the ammunition left it plays
 * a sound, moves the focus on, or does nothing.
 */
#include "entities/EntityBehaviorFireWeapon.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/GameContext.h"
#include "sound/SoundBank.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorFireWeapon, 1.0f, CEntityBehavior)

void CEntityBehaviorFireWeapon::DeclareProperties(CPropertyBuilder<CEntityBehaviorFireWeapon>& p)
{
  p.Float("Angle To Fire", &CEntityBehaviorFireWeapon::m_angleToFire, -1.0f);
}

void CEntityBehaviorFireWeapon::DryFire(CEntityCharacter* character, int inventoryType)
{
  CInventory& inventory = character->GetInventoryObject();
  if (inventory.GetFocusIndex(inventoryType) == -1) {
    PlayDryFireSoundFor(character);
    return;
  }
  const CInventoryItemDefinition* definition = inventory.GetFocusedDefinition(inventoryType);
  // If the definition needs 3 rounds, a count of 3 or more returns silently, while a count of 2
  // moves the focus on and plays the sound.
  if (definition == nullptr || !definition->UsesAmmunition() ||
      GetAmmunitionCount(character, definition) >= definition->GetRoundsNeeded()) {
    // Only not ready yet.
    return;
  }
  inventory.CycleFocus(inventoryType, kFocusCycleDelay);
  PlayDryFireSoundFor(character);
}

void CEntityBehaviorFireWeapon::PlayDryFireSoundFor(CEntityCharacter* character)
{
  CGameContext* game = character->GetGameContext();
  // Any character other than the first player character stays silent, though its focus has still
  // moved on.
  if (game != nullptr && game->GetFirstPlayerCharacter() == character) {
    GetSoundBank().PlaySound(kDryFireSound);
  }
}
