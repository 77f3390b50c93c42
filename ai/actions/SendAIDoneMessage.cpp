#include "ai/actions/SendAIDoneMessage.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"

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

bool CSendAIDoneMessage::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  CAIMessage done(CLayerPart::GetAIDoneType());
  return target->HandleMessage(done);
}
