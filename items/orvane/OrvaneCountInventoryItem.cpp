/*
 * Adds enhancement, use sounds, inventory bar refreshes and a network record to the engine's
 * counted item. A use enters through UseOn, which runs the definition's discharge action and, if
 * that succeeds, calls StartReuseDelay to start the delay, take one unit and possibly remove the
 * emptied item. Changes to the holder's inventory are followed by a refresh of the bar. Ranges,
 * radii, sounds and actions come from the definition; without one the numbers are 0 and UseOn
 * fails.
 */
#include "items/orvane/OrvaneCountInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/ItemNetState.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneCountInventoryItem, 1.0f, CCountInventoryItem)

void COrvaneCountInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneCountInventoryItem>& p)
{
  using C = COrvaneCountInventoryItem;
  p.Byte("Consume When Empty", &C::m_consumeWhenEmpty, 1);
  p.AddDescriptor(NewTimerProperty("Enhance Time", 3)).Unit("Seconds");
}

COrvaneCountInventoryItem::COrvaneCountInventoryItem()
{
  SetMaxQuantity(-1);
  SetPicksUpIfFull(false);
}

void COrvaneCountInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  // The countdown reports true only in the step in which the time runs out, so EndEnhancement is
  // called once for an enhancement.
  if (CountDownEnhancement(Timer(), step)) {
    EndEnhancement(owner);
  }
  CCountInventoryItem::Update(owner, inventory, step);
}

void COrvaneCountInventoryItem::AddTo(CLayerPart* source, CLayerPart* owner) const
{
  CCountInventoryItem::AddTo(source, owner);
  RefreshHolderInventoryFocus(owner);
}

void COrvaneCountInventoryItem::RemoveFromOwner(CLayerPart* owner)
{
  // Removal is refused while units remain or when the item is set to stay after its last unit. A
  // caller therefore cannot take a filled item away through this method.
  if (m_consumeWhenEmpty == 0 || GetQuantity() != 0) {
    return;
  }
  CCountInventoryItem::RemoveFromOwner(owner);
  RefreshHolderInventoryFocus(owner);
}

bool COrvaneCountInventoryItem::WriteNetState(CNetPacket& packet, bool withType) const
{
  return WriteItemNetState(*this, packet, withType);
}

bool COrvaneCountInventoryItem::ReadNetState(CNetPacket& packet)
{
  return ReadItemNetState(*this, packet);
}

bool COrvaneCountInventoryItem::IsReady(CLayerPart*) const
{
  return GetReuseDelay() <= 0.0f && GetQuantity() != 0;
}

void COrvaneCountInventoryItem::StartReuseDelay(CLayerPart* owner)
{
  // An empty item starts no delay, plays no sound and sends no notice.
  if (GetQuantity() <= 0) {
    return;
  }
  CInventoryItem::StartReuseDelay(owner);
  Consume(owner, 1);
  // Taken first: an emptied item leaves below and is not touched again.
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  // Going from 1 unit to 0 removes the item here if it is consumed when empty; otherwise it stays
  // in the inventory with 0 units. The calls after this use the owner and the saved definition,
  // not the item.
  if (m_consumeWhenEmpty != 0 && GetQuantity() == 0) {
    RemoveFromOwner(owner);
  }
  RefreshHolderInventoryFocus(owner);
  if (definition != nullptr) {
    definition->NotifyItemUsed(owner);
  }
}

int COrvaneCountInventoryItem::Consume(CLayerPart* owner, int amount)
{
  // The base class does the counting and its result is passed on unchanged. The bar is refreshed
  // afterwards so that it shows the new quantity.
  const int result = CCountInventoryItem::Consume(owner, amount);
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition != nullptr && definition->GetUseSound() != 0 && owner != nullptr) {
    owner->PlaySound(definition->GetUseSound());
  }
  RefreshHolderInventoryFocus(owner);
  return result;
}

void COrvaneCountInventoryItem::SetEnhanceTime(CLayerPart*, float seconds)
{
  // The new time replaces what was left and is not added to it: setting 10 with 4 seconds
  // remaining gives 10.
  Timer() = seconds;
}

float COrvaneCountInventoryItem::GetStrikeRadius() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  // A radius of 8 in the definition becomes 10 while the item is enhanced.
  return definition != nullptr ? Enhanced(definition->GetStrikeDamageRadius(), IsEnhanced()) : 0.0f;
}

float COrvaneCountInventoryItem::GetItemRange() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? Enhanced(definition->GetItemRange(), IsEnhanced()) : 0.0f;
}

bool COrvaneCountInventoryItem::UseOn(CLayerPart* holder, CLayerPart* target, float forward, float lateral,
                                      float height)
{
  // The action runs before anything is spent, so a failed run costs neither a unit nor a delay.
  // After a successful one the item may have left the holder's inventory, if that was its last
  // unit.
  if (!RunDischargeAction(GetDischargeAction(), this, holder, target, SActionOffsets{forward, lateral, height})) {
    return false;
  }
  StartReuseDelay(holder);
  return true;
}

CAction* COrvaneCountInventoryItem::GetDischargeAction() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetDischargeAction() : nullptr;
}
