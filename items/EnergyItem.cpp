#include "items/EnergyItem.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEnergyItem, 1.0f, CInventoryItem)

void CEnergyItem::DeclareProperties(CPropertyBuilder<CEnergyItem>& p)
{
  p.Float("Current Charge", &CEnergyItem::m_currentCharge, 0.0f).Unit("Mega-joules");
}

bool CEnergyItem::Consume(float amount)
{
  if (m_currentCharge < amount) {
    return false;
  }
  m_currentCharge -= amount;
  return true;
}
