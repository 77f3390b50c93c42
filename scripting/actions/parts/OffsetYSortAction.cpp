#include "scripting/actions/parts/OffsetYSortAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/EntityBase.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(COffsetYSortAction, 1.0f, CAction)

void COffsetYSortAction::DeclareProperties(CPropertyBuilder<COffsetYSortAction>& p)
{
  TargetNameProperty(p, "Target", &COffsetYSortAction::m_target, "");
  p.Int("Y Sort Offset", &COffsetYSortAction::m_ySortOffset, 0).Unit("Pixels");
}

bool COffsetYSortAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

bool COffsetYSortAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityBase*>(target);
  if (entity == nullptr) {
    return false;
  }
  CModel* model = entity->GetModel();
  if (model == nullptr) {
    return true;
  }
  // Hiding and showing again makes the layer take the entity out of its
  // drawing order and file it anew at the shifted place. A hidden entity
  // stays hidden: shifting the order is no reason to show it.
  const bool visible = (entity->GetFlags() & LayerPartVisible) != 0;
  if (visible) {
    entity->ClearFlags(LayerPartVisible);
  }
  model->SetSortingY(model->GetSortingY() + m_ySortOffset);
  if (visible) {
    entity->SetFlags(LayerPartVisible);
  }
  return true;
}
