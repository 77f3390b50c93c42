#include "scripting/actions/parts/FakeRenderHeightAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/EntityBase.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CFakeRenderHeightAction, 1.0f, CAction)

void CFakeRenderHeightAction::DeclareProperties(CPropertyBuilder<CFakeRenderHeightAction>& p)
{
  TargetNameProperty(p, "Target", &CFakeRenderHeightAction::m_target, "");
  p.Int("New Render Height", &CFakeRenderHeightAction::m_newRenderHeight, 0).Unit("Pixels");
}

bool CFakeRenderHeightAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                      CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

bool CFakeRenderHeightAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityBase*>(target);
  if (entity == nullptr) {
    return false;
  }
  const int old = entity->GetHeightInt();
  entity->SetRenderingHeight(m_newRenderHeight);
  // The image rises by the height; moving the entity down by as much keeps
  // the picture in place while the entity sorts further south.
  entity->SetPosition(entity->GetX(), entity->GetY() + static_cast<float>(m_newRenderHeight - old));
  return true;
}
