#include "items/orvane/OrvaneInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneInventoryItem, 2.0f, CInventoryItem)

void COrvaneInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneInventoryItem>& p)
{
  p.Float("Enhance Time", &COrvaneInventoryItem::m_enhanceTime, 0.0f, 3).Unit("Seconds");
}

void COrvaneInventoryItem::SetEnhanceTime(CLayerPart*, float seconds)
{
  m_enhanceTime = seconds;
}

CAction* COrvaneInventoryItem::GetDischargeAction() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetDischargeAction() : nullptr;
}

float COrvaneInventoryItem::GetStrikeRadius() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  if (definition == nullptr) {
    return 0.0f;
  }
  const float radius = definition->GetStrikeDamageRadius();
  return m_enhanceTime > 0.0f ? radius * 1.25f : radius;
}

bool COrvaneInventoryItem::UseOn(CLayerPart* holder, CLayerPart* target, float, float, float)
{
  CAction* action = GetDischargeAction();
  if (action == nullptr || holder == nullptr) {
    return false;
  }
  if (!CAction::RunForObject(action, holder->GetLayer(), target, nullptr, holder, this)) {
    return false;
  }
  StartReuseDelay(holder);
  return true;
}
