#include "items/InventoryItemDefinition.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT(CInventoryItemDefinition, 1.0f, CPersistentObject)

void CInventoryItemDefinition::DeclareProperties(CPropertyBuilder<CInventoryItemDefinition>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Projectiles/Projectile",
                                         CFieldAccess::Of(&CInventoryItemDefinition::m_projectileModel), 4,
                                         &GetModelTableList, 1, false));
  p.Int("Weapon/Ammunition", &CInventoryItemDefinition::m_ammunition, -1);
  p.Int("Rounds Needed", &CInventoryItemDefinition::m_roundsNeeded, 1);
  p.Float("Energy", &CInventoryItemDefinition::m_energy, 0.0f).Unit("Mega-joules");
  p.Float("Reuse Delay", &CInventoryItemDefinition::m_reuseDelay, 0.0f).Unit("Seconds");
}
