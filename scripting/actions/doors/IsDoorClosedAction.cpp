/*
 * Judges a door by the name of the sequence it currently shows. Execute passes the door name to
 * ApplyToTargets; ApplyToTarget tests one part and changes nothing on it.
 */
#include "scripting/actions/doors/IsDoorClosedAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CIsDoorClosedAction, 1.0f, CAction)

void CIsDoorClosedAction::DeclareProperties(CPropertyBuilder<CIsDoorClosedAction>& p)
{
  TargetNameProperty(p, "Door Name", &CIsDoorClosedAction::m_doorName, "");
}

bool CIsDoorClosedAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                  CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CIsDoorClosedAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* door = dynamic_cast<CEntityAnimated*>(target);
  if (door == nullptr) {
    return false;
  }
  const char* sequence = door->GetCurrentSequenceName();
  // The whole name must match, though case is ignored: "CLOSED" passes, "Closing" does not. The
  // null test must stay first, as a door may have no sequence name.
  return sequence != nullptr && CompareNoCase(sequence, "Closed") == 0;
}
