/*
 * Adds a noise whose radius is scaled by an attribute of the trigger part. Execute asks the
 * virtual GetNoiseRadius, which asks the virtual GetNoiseFactor, so a derived action can replace
 * either and keep this Execute.
 */
#include "ai/noise/AddAttributeNoiseAction.h"

#include "ai/noise/NoiseManager.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/TeamMemberState.h"
#include "kernel/GameContext.h"

IMPLEMENT_PERSISTENT(CAddAttributeNoiseAction, 1.0f, CAddNoiseAction)

void CAddAttributeNoiseAction::DeclareProperties(CPropertyBuilder<CAddAttributeNoiseAction>& p)
{
  p.EnumOfList("Attribute", &CAddAttributeNoiseAction::m_attribute, "Character Attributes", "Stealth");
}

float CAddAttributeNoiseAction::GetNoiseFactor(CLayerPart* part)
{
  const auto* member = dynamic_cast<const CTeamMemberState*>(part);
  float factor = 1.0f;
  // A null part fails the cast and so gets 1.0, and a failed lookup does too, whatever it left in
  // the local factor.
  if (member != nullptr && member->GetAttributeFactor(m_attribute, 0.5f, true, factor)) {
    return factor;
  }
  return 1.0f;
}

float CAddAttributeNoiseAction::GetNoiseRadius(CLayerPart* part)
{
  return GetNoiseFactor(part) * GetRadius();
}

bool CAddAttributeNoiseAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  // The cast also fails for a null trigger part, which makes the action fail; a missing noise
  // manager still counts as success.
  if (dynamic_cast<CEntityAnimated*>(triggerPart) == nullptr) {
    return false;
  }
  if (CNoiseManager* manager = GetGameNoiseManager(FindGameContext(layer, triggerPart))) {
    manager->AddNoise(triggerPart, GetNoiseRadius(triggerPart), GetAge());
  }
  return true;
}
