#include "ai/actions/SendAIDoneMessage.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIDoneMessage.h"

IMPLEMENT_PERSISTENT(CSendAIDoneMessage, 1.0f, CAction)

void CSendAIDoneMessage::DeclareProperties(CPropertyBuilder<CSendAIDoneMessage>& p)
{
  TargetNameProperty(p, "Target", &CSendAIDoneMessage::m_target, "$Trigger");
}

bool CSendAIDoneMessage::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

bool CSendAIDoneMessage::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart* instigator, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // An AI runs its actions with its owner as instigator unless one was set:
  // the report names the part whose AI has finished.
  CAIDoneMessage done(instigator);
  return target->HandleMessage(done);
}
