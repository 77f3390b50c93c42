/*
 * Charges the trigger character for one shot of the focused weapon, then starts that weapon's
 * reuse delay. Execute walks from the trigger part to its inventory, root character, focused item
 * and definition, and answers false at the first missing link. Pay gets the resolved definition
 * and takes either ammunition or battery energy.
 */
#include "scripting/DischargeWeaponThisFrameAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/EnergyItem.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "rules/CategoryList.h"

IMPLEMENT_PERSISTENT(CDischargeWeaponThisFrameAction, 4.0f, CAction)

void CDischargeWeaponThisFrameAction::DeclareProperties(CPropertyBuilder<CDischargeWeaponThisFrameAction>& p)
{
  p.Float("Position/Forward Position", &CDischargeWeaponThisFrameAction::m_forward, 0.0f)
      .Unit("Pixels")
      .AlternateName("Arm Length");
  p.Float("Position/Lateral Position", &CDischargeWeaponThisFrameAction::m_lateral, 0.0f)
      .Unit("Pixels")
      .AlternateName("Sholder Width");
  p.Float("Position/Height", &CDischargeWeaponThisFrameAction::m_height, 0.0f)
      .Unit("Pixels")
      .AlternateName("Gun Height");
  p.Byte("Use Primary", &CDischargeWeaponThisFrameAction::m_usePrimary, 1);
  // The member holds radians, as SetParameters takes them; degrees are only the unit of the
  // property.
  p.Float("Position/Fire Up Angle", &CDischargeWeaponThisFrameAction::m_fireUpAngle, 0.0f)
      .Unit("Degrees", DegreesUnitConverter());
  p.Byte("Use This Pos To Aim", &CDischargeWeaponThisFrameAction::m_useThisPosToAim, 1);
}

void CDischargeWeaponThisFrameAction::SetParameters(float forward, float lateral, float height, bool usePrimary,
                                                    float fireUpAngle)
{
  m_forward = forward;
  m_lateral = lateral;
  m_height = height;
  m_usePrimary = usePrimary ? 1 : 0;
  m_fireUpAngle = fireUpAngle;
}

bool CDischargeWeaponThisFrameAction::Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  CInventory* inventory = triggerPart != nullptr ? triggerPart->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  auto* shooter = dynamic_cast<CEntityCharacter*>(triggerPart->GetRoot());
  if (shooter == nullptr) {
    return false;
  }
  // The flag only selects the type name; the focus index of that type then leads to the weapon.
  const int type = FindInventoryType(m_usePrimary != 0 ? "Primary" : "Secondary");
  CInventoryItem* weapon = inventory->GetItem(inventory->GetFocusIndex(type));
  const CInventoryItemDefinition* definition = weapon != nullptr ? weapon->GetDefinition() : nullptr;
  if (definition == nullptr) {
    return false;
  }
  // Paying comes after the last check, so a call that answers false has cost nothing.
  Pay(shooter, triggerPart, *definition);
  weapon->StartReuseDelay(triggerPart);
  return true;
}

void CDischargeWeaponThisFrameAction::Pay(CEntityCharacter* shooter, CLayerPart* triggerPart,
                                          const CInventoryItemDefinition& definition)
{
  // The category's index doubles as its bit number in the flags: index 3 tests mask 8. The range
  // check must come before the shift, since a negative or too large count would be undefined.
  const int player = GetCategoryList().Find("Player");
  if (player < 0 || player >= CCategoryList::kMaxCategoryBits || (shooter->GetFlags() & (1u << player)) == 0) {
    return;
  }
  if (definition.UsesAmmunition()) {
    ConsumeInventoryItems(triggerPart, definition.GetAmmunition(), definition.GetRoundsNeeded());
  } else if (definition.GetEnergy() < 0.0f) {
    // A cost is stored as negative energy, so -5 consumes 5; zero or more costs nothing, and
    // neither does a missing battery.
    if (CEnergyItem* battery = FindBatteryItem(triggerPart->GetInventory())) {
      battery->Consume(-definition.GetEnergy());
    }
  }
}
