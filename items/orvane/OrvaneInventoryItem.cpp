/*
 * Carries an item's use from the discharge action to the reuse delay and the notice to the
 * definition, and runs the enhancement timer beside it. UseOn is the entry point, and
 * StartReuseDelay is virtual, so a derived item adds its own cost there without changing UseOn.
 * Values that come from the definition fall back to 0 or null when the item has no game
 * definition.
 */
#include "items/orvane/OrvaneInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/ItemNetState.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneInventoryItem, 2.0f, CInventoryItem)

void COrvaneInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneInventoryItem>& p)
{
  p.AddDescriptor(NewTimerProperty("Enhance Time", 3)).Unit("Seconds");
}

void COrvaneInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  // The enhancement is counted down first, so EndEnhancement runs before the base class handles
  // the same step.
  if (CountDownEnhancement(Timer(), step)) {
    EndEnhancement(owner);
  }
  CInventoryItem::Update(owner, inventory, step);
}

void COrvaneInventoryItem::AddTo(CLayerPart* source, CLayerPart* owner) const
{
  CInventoryItem::AddTo(source, owner);
  // The focus is refreshed after the base call, once the inventory has changed; RemoveFromOwner
  // keeps the same order.
  RefreshHolderInventoryFocus(owner);
}

void COrvaneInventoryItem::RemoveFromOwner(CLayerPart* owner)
{
  CInventoryItem::RemoveFromOwner(owner);
  RefreshHolderInventoryFocus(owner);
}

void COrvaneInventoryItem::StartReuseDelay(CLayerPart* owner)
{
  CInventoryItem::StartReuseDelay(owner);
  if (const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this)) {
    definition->NotifyItemUsed(owner);
  }
}

bool COrvaneInventoryItem::WriteNetState(CNetPacket& packet, bool withType) const
{
  return WriteItemNetState(*this, packet, withType);
}

bool COrvaneInventoryItem::ReadNetState(CNetPacket& packet)
{
  return ReadItemNetState(*this, packet);
}

void COrvaneInventoryItem::SetEnhanceTime(CLayerPart*, float seconds)
{
  // Written through Timer() and not to m_enhanceTime, because the time lives in the holder's
  // packed slots while the item is held.
  Timer() = seconds;
}

CAction* COrvaneInventoryItem::GetDischargeAction() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetDischargeAction() : nullptr;
}

float COrvaneInventoryItem::GetStrikeRadius() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? Enhanced(definition->GetStrikeDamageRadius(), IsEnhanced()) : 0.0f;
}

float COrvaneInventoryItem::GetItemRange() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? Enhanced(definition->GetItemRange(), IsEnhanced()) : 0.0f;
}

bool COrvaneInventoryItem::UseOn(CLayerPart* holder, CLayerPart* target, float forward, float lateral, float height)
{
  // A failed action returns before the delay starts, so it costs the item nothing and the renderer
  // is not told.
  if (!RunDischargeAction(GetDischargeAction(), this, holder, target, SActionOffsets{forward, lateral, height})) {
    return false;
  }
  StartReuseDelay(holder);
  return true;
}
