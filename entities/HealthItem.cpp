/*
 * Decides who may take a health pack and what taking it does. AddTo does not repeat the "Pickup If
 * Full" test, so callers ask CanBeAddedTo first when that rule matters.
 */
#include "entities/HealthItem.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"

IMPLEMENT_PERSISTENT(CHealthItem, 5.0f, CInventoryItem)

void CHealthItem::DeclareProperties(CPropertyBuilder<CHealthItem>& p)
{
  p.Float("Num Health", &CHealthItem::m_numHealth, 10.0f, 1, 1.0f, 200.0f, 1.0f).Unit("Hit Points");
  p.Byte("Pickup If Full", &CHealthItem::m_pickupIfFull, 0);
  p.Byte("Storable Item", &CHealthItem::m_storable, 0);
}

bool CHealthItem::CanBeAddedTo(CLayerPart* owner) const
{
  const auto* character = dynamic_cast<const CEntityCharacter*>(owner);
  if (character == nullptr) {
    return false;
  }
  return m_pickupIfFull != 0 || character->GetMaxHitPoints() > character->GetHitPoints();
}

void CHealthItem::AddTo(CLayerPart* source, CLayerPart* owner) const
{
  // Tested before the cast, so storing does not require the owner to be a character.
  if (m_storable != 0) {
    CInventoryItem::AddTo(source, owner);
    return;
  }
  auto* character = dynamic_cast<CEntityCharacter*>(owner);
  if (character == nullptr) {
    return;
  }
  const float maximum = character->GetMaxHitPoints();
  const float current = character->GetHitPoints();
  float amount = m_numHealth;
  // Cuts the healing to what is missing: at 95 of 100 a pack of 10 repairs 5, at 80 it repairs the
  // full 10, and at 100 it repairs 0.
  if (!(maximum > current + amount)) {
    amount = maximum - current;
  }
  character->Repair(amount);
}
