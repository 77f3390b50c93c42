#include "entities/actions/UseWeaponAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

IMPLEMENT_PERSISTENT(CUseWeaponAction, 2.0f, CAction)

void CUseWeaponAction::DeclareProperties(CPropertyBuilder<CUseWeaponAction>& p)
{
  p.Float("Position/Forward Position", &CUseWeaponAction::m_forward, 0.0f).Unit("Pixels").AlternateName("Arm Length");
  p.Float("Position/Lateral Position", &CUseWeaponAction::m_lateral, 0.0f)
      .Unit("Pixels")
      .AlternateName("Sholder Width");
  p.Float("Position/Height", &CUseWeaponAction::m_height, 0.0f).Unit("Pixels").AlternateName("Gun Height");
}

void CUseWeaponAction::SetOffsets(float forward, float lateral, float height)
{
  m_forward = forward;
  m_lateral = lateral;
  m_height = height;
}

bool CUseWeaponAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  auto* user = dynamic_cast<CEntityCharacter*>(instigator);
  if (user == nullptr) {
    return false;
  }
  const auto* definition = dynamic_cast<COrvaneInventoryItemDefinition*>(user->GetLastDischargeItemDefinition());
  if (definition == nullptr) {
    return false;
  }
  CInventoryItem* held = user->GetInventoryObject().FindItemByDefinition(user->GetLastDischargeDefinitionIndex());
  auto* item = dynamic_cast<COrvaneInventoryItem*>(held);
  if (item == nullptr || item->GetDefinition() != definition) {
    return false;
  }
  item->UseOn(user, user->GetCurrentTarget(), m_forward, m_lateral, m_height);
  return true;
}
