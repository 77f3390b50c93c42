#include "scripting/actions/orders/ReplaceVraskStateAIAction.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CReplaceVraskStateAIAction, 1.0f, COrvaneTargetedAction)

void CReplaceVraskStateAIAction::DeclareProperties(CPropertyBuilder<CReplaceVraskStateAIAction>& p)
{
  p.Enum("State", &CReplaceVraskStateAIAction::m_state, &CVraskAI::GetStateList, "Patrol");
  p.Object("New State AI", &CReplaceVraskStateAIAction::m_newStateAI, CLayerPartAI::GetStaticClassInfo());
}

bool CReplaceVraskStateAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  auto* faction = dynamic_cast<CVraskAI*>(target->FindAI(CVraskAI::GetStaticClassInfo(), true));
  // A state outside the list (or emptied by a file) has no sub-AI to replace.
  if (faction == nullptr || faction->GetStateObject(m_state) == nullptr) {
    return false;
  }
  CLayerPartAI* copy = nullptr;
  if (m_newStateAI.Get() != nullptr) {
    CPersistentObject* clone = m_newStateAI->Clone();
    copy = dynamic_cast<CLayerPartAI*>(clone);
    if (copy == nullptr) {
      // A class that cannot be copied installs nothing and leaves the state as it was.
      delete clone;
      return false;
    }
  }
  // Not kept aside: the state's old sub-AI is deleted (once any call into it has returned).
  faction->ReplaceStateAI(m_state, copy, false);
  return true;
}
