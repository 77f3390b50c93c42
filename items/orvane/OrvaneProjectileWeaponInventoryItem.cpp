/*
 * Keeps count of a weapon's rounds from pickup to last shot. AddTo merges a picked-up weapon into
 * the one held, IsReady turns false at 0 rounds, and StartReuseDelay spends a round after use.
 * Removal goes through the RemoveFromOwner override, so one flag decides whether the weapon can
 * leave.
 */
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/Inventory.h"
#include "items/orvane/ItemUse.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneProjectileWeaponInventoryItem, 1.0f, COrvaneWeaponInventoryItem)

void COrvaneProjectileWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneProjectileWeaponInventoryItem>& p)
{
  using C = COrvaneProjectileWeaponInventoryItem;
  p.LegacyName("COrvaneAmmoWeaponInventoryItem");
  p.Int("Rounds", &C::m_rounds, 1, 1, -1, 100000);
  p.Byte("Use Up When Empty", &C::m_useUpWhenEmpty, 0);
  p.Enum("Weapon Setting", &C::m_weaponSetting, &COrvaneWeaponInventoryItem::GetWeaponSettingList, "Kill");
}

void COrvaneProjectileWeaponInventoryItem::AddTo(CLayerPart* source, CLayerPart* owner) const
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return;
  }
  const int index = inventory->IndexOfSameDefinition(this);
  if (index < 0) {
    COrvaneWeaponInventoryItem::AddTo(source, owner);
    return;
  }
  if (auto* held = dynamic_cast<COrvaneProjectileWeaponInventoryItem*>(inventory->GetItem(index))) {
    // Only the held item changes: 3 rounds held and 5 picked up make 8.
    held->AddQuantity(m_rounds);
    RefreshHolderInventoryFocus(owner);
  }
}

void COrvaneProjectileWeaponInventoryItem::RemoveFromOwner(CLayerPart* owner)
{
  if (m_useUpWhenEmpty != 0) {
    COrvaneWeaponInventoryItem::RemoveFromOwner(owner);
  }
}

bool COrvaneProjectileWeaponInventoryItem::IsReady(CLayerPart* holder) const
{
  return COrvaneWeaponInventoryItem::IsReady(holder) && m_rounds != 0;
}

void COrvaneProjectileWeaponInventoryItem::StartReuseDelay(CLayerPart* owner)
{
  // Bypasses the weapon class's version, which would call LeaveWhenThrown itself and drop the
  // result tested next.
  COrvaneInventoryItem::StartReuseDelay(owner);
  // A thrown weapon that is used up is gone; any other spends its round.
  if (LeaveWhenThrown(owner) && m_useUpWhenEmpty != 0) {
    return;
  }
  m_rounds = m_rounds >= 1 ? m_rounds - 1 : 0;
  if (m_rounds == 0) {
    // Does nothing without the use-up flag, so the weapon then stays held at 0 rounds.
    RemoveFromOwner(owner);
  }
  RefreshHolderInventoryFocus(owner);
}
