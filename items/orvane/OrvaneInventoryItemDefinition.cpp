#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/InventoryItem.h"
#include "kernel/Action.h"

IMPLEMENT_PERSISTENT(COrvaneInventoryItemDefinition, 1.0f, CInventoryItemDefinition)

void COrvaneInventoryItemDefinition::DeclareProperties(CPropertyBuilder<COrvaneInventoryItemDefinition>& p)
{
  p.Float("Item Range", &COrvaneInventoryItemDefinition::m_itemRange, -1.0f).Unit("Pixels");
  p.AddDescriptor(new CIndexEnumProperty("Weapon/Hit Flash",
                                         CFieldAccess::Of(&COrvaneInventoryItemDefinition::m_hitFlash), 4,
                                         &GetModelTableList, 1, false));
  p.Unsigned("Weapon/Weapon Damage", &COrvaneInventoryItemDefinition::m_weaponDamage, 0);
  p.Float("Weapon/Shot Duration", &COrvaneInventoryItemDefinition::m_shotDuration, 1.0f).Unit("Seconds");
  p.Float("Weapon/Stun Duration", &COrvaneInventoryItemDefinition::m_stunDuration, 30.0f).Unit("Seconds");
  p.Byte("Weapon/Show Stun Effect", &COrvaneInventoryItemDefinition::m_showStunEffect, 1);
  // Damage types are content: without a "Physical" one a hit is of none.
  p.EnumOfList("Weapon/Damage Type", &COrvaneInventoryItemDefinition::m_damageType, "Damage Types", "Physical")
      .DefaultMayBeMissing();
  p.Float("Weapon/Energy Use", &COrvaneInventoryItemDefinition::m_energyUse, 20.0f).Unit("Units");
  p.Float("Weapon/Energy Recharge", &COrvaneInventoryItemDefinition::m_energyRecharge, 2.5f).Unit("Units/Sec");
  p.Object("Weapon/Discharge Action", &COrvaneInventoryItemDefinition::m_dischargeAction,
           CAction::GetStaticClassInfo());
  p.Byte("Discovery/Starts Discovered", &COrvaneInventoryItemDefinition::m_startsDiscovered, 0);
}

COrvaneInventoryItemDefinition::COrvaneInventoryItemDefinition() = default;
COrvaneInventoryItemDefinition::~COrvaneInventoryItemDefinition() = default;

CAction* COrvaneInventoryItemDefinition::GetDischargeAction() const
{
  return m_dischargeAction.Get();
}

void COrvaneInventoryItemDefinition::SetDischargeAction(CAction* action)
{
  m_dischargeAction.Reset(action);
}

COrvaneInventoryItemDefinition* GetOrvaneItemDefinition(const CInventoryItem* item)
{
  return item != nullptr ? dynamic_cast<COrvaneInventoryItemDefinition*>(item->GetDefinition()) : nullptr;
}
