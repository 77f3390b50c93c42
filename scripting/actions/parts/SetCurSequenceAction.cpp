/*
 * Switches animated entities to a named sequence without creating a behavior: Execute narrows the
 * targets to CEntityAnimated, and ApplyToTarget sets the sequence or reports the refusal.
 */
#include "scripting/actions/parts/SetCurSequenceAction.h"

#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "entities/EntityAnimated.h"
#include "kernel/ActionReport.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetCurSequenceAction, 1.0f, CAction)

void CSetCurSequenceAction::DeclareProperties(CPropertyBuilder<CSetCurSequenceAction>& p)
{
  // The alternate name lets the property be found as "Animation" too; without it, data that uses
  // that name would lose its value.
  p.CharString("Sequence", &CSetCurSequenceAction::m_sequence, nullptr).AlternateName("Animation");
  TargetNameProperty(p, "Target Name", &CSetCurSequenceAction::m_targetName, "");
}

bool CSetCurSequenceAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CSetCurSequenceAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart*,
                                          CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(target);
  const char* sequence = m_sequence.Get();
  // A wrong kind of target and an unset or empty name fail without a report, before SetSequence is
  // tried.
  if (entity == nullptr || sequence == nullptr || sequence[0] == '\0') {
    return false;
  }
  if (entity->SetSequence(sequence)) {
    return true;
  }
  CRefString message;
  message.Format("Unable to set the curSequence to %s", sequence);
  // Only a refused sequence gets here; the target text, entity and trigger go along to show where
  // it happened.
  ReportActionError(message.GetText(), m_targetName.Get(), entity, triggerPart, triggerAI, this, true);
  return false;
}
