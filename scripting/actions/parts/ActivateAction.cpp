/*
 * Switches inactive parts on by setting their active flag, with an optional sound for those that
 * have a model. Execute passes the delay on to ApplyToTargets, so spacing the activations is not
 * the concern of ApplyToTarget.
 */
#include "scripting/actions/parts/ActivateAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/EntityBase.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CActivateAction, 3.0f, CAction)

void CActivateAction::DeclareProperties(CPropertyBuilder<CActivateAction>& p)
{
  TargetNameProperty(p, "Target Name", &CActivateAction::m_targetName, "");
  p.Byte("Play Activate Sound", &CActivateAction::m_playActivateSound, 0);
  p.Float("Delay Between Activations", &CActivateAction::m_delayBetweenActivations, 0.0f, 1, 0.0f, 100000000.0f, 0.1f)
      .Unit("Seconds");
}

bool CActivateAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, m_delayBetweenActivations,
                        nullptr);
}

bool CActivateAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The flag is tested before it is set, so success means that this call did the activating.
  if (target == nullptr || (target->GetFlags() & LayerPartActive) != 0) {
    return false;
  }
  // Setting the flag starts the part's AIs.
  target->SetFlags(LayerPartActive);
  if (m_playActivateSound != 0) {
    // Only an entity can have a model, and it may have none; in both cases the part is activated
    // without a sound and still counts as a success.
    if (auto* entity = dynamic_cast<CEntityBase*>(target)) {
      if (CModel* model = entity->GetModel()) {
        entity->PlaySound(model->GetActivateSound());
      }
    }
  }
  return true;
}
