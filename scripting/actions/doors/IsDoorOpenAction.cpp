/*
 * Answers from the sequence name a door currently shows. Execute hands the door name to
 * ApplyToTargets, and ApplyToTarget checks one part, answering false for null or for anything not
 * animated.
 */
#include "scripting/actions/doors/IsDoorOpenAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CIsDoorOpenAction, 1.0f, CAction)

void CIsDoorOpenAction::DeclareProperties(CPropertyBuilder<CIsDoorOpenAction>& p)
{
  TargetNameProperty(p, "Door Name", &CIsDoorOpenAction::m_doorName, "");
}

bool CIsDoorOpenAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CIsDoorOpenAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* door = dynamic_cast<CEntityAnimated*>(target);
  if (door == nullptr) {
    return false;
  }
  const char* sequence = door->GetCurrentSequenceName();
  // Only the full name counts, in either case: "open" passes, "Opening" does not. A null name
  // answers false before the comparison.
  return sequence != nullptr && CompareNoCase(sequence, "Open") == 0;
}
