#include "items/InventoryItemDefinition.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/InventoryItem.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"

CNamedList* InventoryTypeList()
{
  static const SNamedRecord records[] = {{InventoryTypePrimary, "Primary", nullptr},
                                         {InventoryTypeSecondary, "Secondary", nullptr},
                                         {InventoryTypeNone, "None", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

int FindInventoryType(const char* name)
{
  const int index = InventoryTypeList()->Find(name);
  return index == InventoryTypeNone ? -1 : index;
}

IMPLEMENT_PERSISTENT(CInventoryItemDefinition, 1.0f, CPersistentObject)

namespace
{
CProperty* ModelChoice(const char* name, std::int32_t CInventoryItemDefinition::*field)
{
  return new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, &GetModelTableList, 1, false);
}
} // namespace

void CInventoryItemDefinition::DeclareProperties(CPropertyBuilder<CInventoryItemDefinition>& p)
{
  p.String("Printable Item Name", &CInventoryItemDefinition::m_printableItemName, "a great item");
  p.Enum("Inventory Type", &CInventoryItemDefinition::m_inventoryType, &InventoryTypeList, "None")
      .AlternateName("HUD Type");
  p.AddDescriptor(ModelChoice("Weapon/Shot Flash", &CInventoryItemDefinition::m_shotFlash));
  p.Int("Weapon/Ammunition", &CInventoryItemDefinition::m_ammunition, -1);
  p.Float("Weapon/Max Shoot Angle", &CInventoryItemDefinition::m_maxShootAngle, 10.0f, 1, 0.0f, 180.0f).Unit("Deg");
  p.Float("Weapon/Strike Damage", &CInventoryItemDefinition::m_strikeDamage, 0.0f, 1, 0.0f, 9999999.0f)
      .Unit("Hit Points");
  // Damage types are content: without a "Physical" one a hit is of none.
  p.Enum("Weapon/Strike Damage Type", &CInventoryItemDefinition::m_strikeDamageType, &GetDamageTypeList, "Physical")
      .DefaultMayBeMissing();
  p.Float("Weapon/Strike Damage Radius", &CInventoryItemDefinition::m_strikeDamageRadius, 10.0f, 1, 0.0f, 9999999.0f)
      .Unit("Pixels");
  p.String("Weapon/Discharge Sequence", &CInventoryItemDefinition::m_dischargeSequence, "Shoot1");
  p.Byte("Weapon/Recover From Discharge", &CInventoryItemDefinition::m_recoverFromDischarge, 1);
  p.Float("Energy", &CInventoryItemDefinition::m_energy, 0.0f).Unit("Mega-joules");
  p.Int("Rounds Needed", &CInventoryItemDefinition::m_roundsNeeded, 1);
  p.Object("Weapon/New Shot Action", &CInventoryItemDefinition::m_newShotAction, CAction::GetStaticClassInfo())
      .AlternateName("Use Action");
  p.EnumOfList("Weapon/Shot Sound", &CInventoryItemDefinition::m_shotSound, "Sounds");
  p.AddDescriptor(ModelChoice("Projectiles/Projectile", &CInventoryItemDefinition::m_projectileModel));
  p.ObjectArray("Projectiles/Num Projectile", &CInventoryItemDefinition::m_projectiles);
  p.Float("Reuse Delay", &CInventoryItemDefinition::m_reuseDelay, 0.0f).Unit("Seconds");
  p.Bit("Generate/Can Only Have One", &CInventoryItemDefinition::m_flags, kCanOnlyHaveOne, 0)
      .AlternateName("Can Only Have One");
  p.Object("Default Inventory Item", &CInventoryItemDefinition::m_defaultInventoryItem,
           CInventoryItem::GetStaticClassInfo());
}

CInventoryItemDefinition::CInventoryItemDefinition() = default;
CInventoryItemDefinition::~CInventoryItemDefinition() = default;

float CInventoryItemDefinition::GetMaxShootAngle() const
{
  return m_maxShootAngle * 0.017453292f;
}

CAction* CInventoryItemDefinition::GetNewShotAction() const
{
  return m_newShotAction.Get();
}

void CInventoryItemDefinition::SetNewShotAction(CAction* action)
{
  m_newShotAction.Reset(action);
}

CInventoryItem* CInventoryItemDefinition::GetDefaultInventoryItem() const
{
  return m_defaultInventoryItem.Get();
}

void CInventoryItemDefinition::SetDefaultInventoryItem(CInventoryItem* item)
{
  m_defaultInventoryItem.Reset(item);
}
