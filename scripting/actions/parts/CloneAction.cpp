/*
 * Supplies the part for the base class's creation sequence by cloning one existing part. CreateAt
 * in the base calls CreatePart, then places the copy, files it in the layer and starts it, so the
 * work here ends with the name and the angle.
 */
#include "scripting/actions/parts/CloneAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT(CCloneAction, 3.0f, CCreateLayerPartAction)

void CCloneAction::DeclareProperties(CPropertyBuilder<CCloneAction>& p)
{
  // A copy appears where its source is unless the script says otherwise.
  if (auto* location = dynamic_cast<CCharStringProperty*>(p.Find("New Location"))) {
    // The base declares this property with "$Trigger" as its default, so it is looked up by name
    // and changed on the descriptor.
    location->SetDefaultText("");
  }
  TargetNameProperty(p, "Source Name", &CCloneAction::m_sourceName, "");
  p.CharString("New Name", &CCloneAction::m_newName, "");
  p.Byte("Set Facing Angle", &CCloneAction::m_setFacingAngle, 0);
  // The limits are in radians, from 0 to one full turn.
  p.Float("New Facing Angle", &CCloneAction::m_newFacingAngle, 0.0f, 1, 0.0f, 6.2831855f, 0.1f)
      .Unit("Degrees", DegreesUnitConverter());
}

CLayerPart* CCloneAction::CreatePart(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  CLayerPart* source =
      FindSingleTarget(layer, m_sourceName.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  if (source == nullptr) {
    return nullptr;
  }
  auto* copy = dynamic_cast<CLayerPart*>(source->Clone());
  if (copy == nullptr) {
    return nullptr;
  }
  copy->SetName(m_newName.Get());
  // A separate switch is needed because 0 is itself a valid angle. Copies that are not animated
  // entities ignore both settings.
  if (m_setFacingAngle != 0) {
    if (auto* animated = dynamic_cast<CEntityAnimated*>(copy)) {
      animated->SetFacingAngle(m_newFacingAngle);
    }
  }
  return copy;
}
