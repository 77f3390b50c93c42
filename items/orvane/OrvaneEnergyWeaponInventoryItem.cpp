/*
 * Keeps the energy store of a weapon, which time fills and use drains. Update adds the recharge,
 * StartReuseDelay takes one shot's energy, and IsReady compares the store with that same cost,
 * with both rates read from the definition. At a cost of 20, a full store of 100 gives five shots
 * if nothing is regained in between.
 */
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(COrvaneEnergyWeaponInventoryItem, 1.0f, COrvaneWeaponInventoryItem)

void COrvaneEnergyWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneEnergyWeaponInventoryItem>& p)
{
  using C = COrvaneEnergyWeaponInventoryItem;
  p.Enum("Weapon Setting", &C::m_weaponSetting, &COrvaneWeaponInventoryItem::GetWeaponSettingList, "Kill");
  p.Float("Debug/Current Energy", &C::m_currentEnergy, kMaxEnergy).Unit("Units/Sec");
}

void COrvaneEnergyWeaponInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  COrvaneWeaponInventoryItem::Update(owner, inventory, step);
  if (m_currentEnergy < kMaxEnergy) {
    // A step that would overshoot is cut off: 99 units plus 2.5 a second for one second would be
    // 101.5 and becomes 100.
    m_currentEnergy = std::min(m_currentEnergy + GetWeaponEnergyRecharge(this) * step, kMaxEnergy);
  }
}

void COrvaneEnergyWeaponInventoryItem::StartReuseDelay(CLayerPart* holder)
{
  COrvaneInventoryItem::StartReuseDelay(holder);
  if (LeaveWhenThrown(holder)) {
    return;
  }
  const float use = GetWeaponEnergyUse(this);
  // The store never goes negative here: with a cost of 20, 50 becomes 30 and 15 becomes 0.
  m_currentEnergy = m_currentEnergy < use ? 0.0f : m_currentEnergy - use;
}

bool COrvaneEnergyWeaponInventoryItem::IsReady(CLayerPart* holder) const
{
  return COrvaneWeaponInventoryItem::IsReady(holder) && GetWeaponEnergyUse(this) <= m_currentEnergy;
}

float GetWeaponEnergyUse(const COrvaneEnergyWeaponInventoryItem* weapon)
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  return definition != nullptr ? definition->GetEnergyUse() : 0.0f;
}

float GetWeaponEnergyRecharge(const COrvaneEnergyWeaponInventoryItem* weapon)
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  return definition != nullptr ? definition->GetEnergyRecharge() : 0.0f;
}
