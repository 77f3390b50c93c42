/*
 * Runs an energy store that drains while the item is on and refills while it is off. Update lets
 * the base class advance its timers first and then moves the energy by the rates of the item's
 * definition. A use goes through StartReuseDelay, which starts the delay and switches the item on
 * if the store allows it. Switching goes through the virtual Activate and Deactivate, so derived
 * classes can add to it.
 */
#include "items/orvane/OrvaneChargeInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/LayerPart.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(COrvaneChargeInventoryItem, 1.0f, COrvaneInventoryItem)

void COrvaneChargeInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneChargeInventoryItem>& p)
{
  using C = COrvaneChargeInventoryItem;
  p.Float("Debug/Current Energy", &C::m_currentEnergy, kMaxEnergy).Unit("Units/Sec");
  p.Byte("Debug/Is Active", &C::m_isActive);
}

void COrvaneChargeInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  COrvaneInventoryItem::Update(owner, inventory, step);
  UpdateCharge(owner, step);
}

void COrvaneChargeInventoryItem::UpdateCharge(CLayerPart* holder, float step)
{
  if (IsActive()) {
    m_currentEnergy -= step * GetEnergyUse();
    // With 8 units left, a use of 20 a second and a step of 0.5, the store falls to -2 and the
    // item goes off. Recharging then starts from -2, as only the upper end is limited.
    if (m_currentEnergy <= 0.0f) {
      Deactivate(holder);
    }
    return;
  }
  m_currentEnergy = std::min(m_currentEnergy + step * GetEnergyRecharge(), kMaxEnergy);
}

bool COrvaneChargeInventoryItem::IsReady(CLayerPart*) const
{
  return GetReuseDelay() <= 0.0f && HasEnergyForUse();
}

void COrvaneChargeInventoryItem::StartReuseDelay(CLayerPart* holder)
{
  COrvaneInventoryItem::StartReuseDelay(holder);
  // The delay has started even if this test fails: with a use of 20 a second and 15 in store, the
  // item stays as it was.
  if (HasEnergyForUse()) {
    Activate(holder);
  }
}

void COrvaneChargeInventoryItem::Activate(CLayerPart* holder)
{
  m_isActive = 1;
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  // The flag is already set at this point, so a missing holder or definition costs only the sound.
  if (holder != nullptr && definition != nullptr && definition->GetUseSound() > 0) {
    holder->PlaySound(definition->GetUseSound());
  }
}

void COrvaneChargeInventoryItem::Deactivate(CLayerPart*)
{
  m_isActive = 0;
}

float COrvaneChargeInventoryItem::GetEnergyUse() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetEnergyUse() : 0.0f;
}

float COrvaneChargeInventoryItem::GetEnergyRecharge() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetEnergyRecharge() : 0.0f;
}
