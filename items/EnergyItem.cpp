/*
 * Spends an energy item's stored charge, and reads its ceiling from the definition instead of
 * keeping one per item.
 */
#include "items/EnergyItem.h"

#include "core/PropertyBuilder.h"
#include "items/InventoryItemDefinition.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CEnergyItem, 2.0f, CInventoryItem)

void CEnergyItem::DeclareProperties(CPropertyBuilder<CEnergyItem>& p)
{
  p.Float("Current Charge", &CEnergyItem::m_currentCharge, 0.0f, 1, 0.0f, 1000000.0f);
}

float CEnergyItem::GetMaxCharge() const
{
  const CInventoryItemDefinition* definition = GetDefinition();
  return definition != nullptr ? definition->GetEnergy() : 0.0f;
}

bool CEnergyItem::Consume(float amount)
{
  // A charge equal to the amount is enough: 5 from 5 succeeds and leaves 0.
  if (m_currentCharge < amount) {
    return false;
  }
  m_currentCharge -= amount;
  return true;
}
