/*
 * Both actions share SendPause and differ only in the flag they put into the message: true pauses,
 * false resumes.
 */
#include "scripting/actions/parts/PauseActorAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/PauseActorMessage.h"

namespace
{
bool SendPause(CLayerPart* target, bool pause)
{
  if (target == nullptr) {
    return false;
  }
  // The message lives on the stack and ends with this call, so a handler must not keep its
  // address.
  CPauseActorMessage message(pause);
  target->HandleMessage(message);
  return true;
}
} // namespace

IMPLEMENT_PERSISTENT(CPauseActorAction, 1.0f, COrvaneTargetedAction)

void CPauseActorAction::DeclareProperties(CPropertyBuilder<CPauseActorAction>&) {}

bool CPauseActorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return SendPause(target, true);
}

IMPLEMENT_PERSISTENT(CUnpauseActorAction, 1.0f, COrvaneTargetedAction)

void CUnpauseActorAction::DeclareProperties(CPropertyBuilder<CUnpauseActorAction>&) {}

bool CUnpauseActorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return SendPause(target, false);
}
