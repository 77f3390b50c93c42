/*
 * Lets a picked-up energy store top up the one a character already holds. CanBeAddedTo decides
 * whether the pickup is allowed and AddTo transfers the charge; both find the held store through
 * the same class lookup.
 */
#include "entities/EnergyStorageItem.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"

IMPLEMENT_PERSISTENT(CEnergyStorageItem, 2.0f, CEnergyItem)

void CEnergyStorageItem::DeclareProperties(CPropertyBuilder<CEnergyStorageItem>& p)
{
  p.Byte("Pickup If Full", &CEnergyStorageItem::m_pickupIfFull, 0);
}

CEnergyItem* CEnergyStorageItem::FindHeldStore(CLayerPart* owner) const
{
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character == nullptr) {
    return nullptr;
  }
  return static_cast<CEnergyItem*>(character->GetInventoryObject().FindItemOfClass(GetClassInfo()));
}

bool CEnergyStorageItem::CanBeAddedTo(CLayerPart* owner) const
{
  if (dynamic_cast<CEntityCharacter*>(owner) == nullptr) {
    return false;
  }
  // With the flag set, a character without a held store is accepted too, and AddTo then changes
  // nothing.
  if (m_pickupIfFull != 0) {
    return true;
  }
  const CEnergyItem* held = FindHeldStore(owner);
  return held != nullptr && held->GetMaxCharge() > held->GetCurrentCharge();
}

void CEnergyStorageItem::AddTo(CLayerPart*, CLayerPart* owner) const
{
  CEnergyItem* held = FindHeldStore(owner);
  if (held == nullptr) {
    return;
  }
  float charge = held->GetCurrentCharge() + GetCurrentCharge();
  // With 80 held, 50 picked up and a maximum of 100, the sum of 130 is cut to 100.
  if (charge > held->GetMaxCharge()) {
    charge = held->GetMaxCharge();
  }
  held->SetCurrentCharge(charge);
}
