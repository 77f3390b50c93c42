/*
 * Works out how far each target stands from the triggering part, stores that as the return point,
 * then lets the base class make the move.
 */
#include "game/actions/OrvaneRelocateAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(COrvaneRelocateAction, 1.0f, COrvaneSwitchMapActionBase)

void COrvaneRelocateAction::DeclareProperties(CPropertyBuilder<COrvaneRelocateAction>& p)
{
  p.Byte("Relative Position", &COrvaneRelocateAction::m_relativePosition, 1);
  p.Byte("Make this map active", &COrvaneRelocateAction::m_makeActive, 1);
}

bool COrvaneRelocateAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                          CLayerPart* target)
{
  // Stays zero when the option is off or either part is absent.
  SFloatPair offset{0.0f, 0.0f};
  if (m_relativePosition != 0 && triggerPart != nullptr && target != nullptr) {
    SFloatPair targetCentre;
    SFloatPair triggerCentre;
    target->GetCenter(targetCentre);
    triggerPart->GetCenter(triggerCentre);
    // A trigger centred at (100, 50) and a target at (130, 40) give (30, -10).
    offset = SFloatPair{targetCentre.x - triggerCentre.x, targetCentre.y - triggerCentre.y};
  }
  // Set anew for each target before the base call, so one part's offset is not carried over to the
  // next.
  SetReturnPoint(offset);
  return COrvaneSwitchMapActionBase::ApplyToTarget(triggerPart, triggerAI, instigator, target);
}
