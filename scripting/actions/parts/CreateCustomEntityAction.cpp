/*
 * Supplies the part for the base class's creation sequence by cloning an entity held as a property
 * of the action. The held entity is never handed out itself, so one action can create many parts.
 */
#include "scripting/actions/parts/CreateCustomEntityAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/EntityBase.h"

IMPLEMENT_PERSISTENT(CCreateCustomEntityAction, 1.0f, CCreateLayerPartAction)

void CCreateCustomEntityAction::DeclareProperties(CPropertyBuilder<CCreateCustomEntityAction>& p)
{
  p.Object("Entity", &CCreateCustomEntityAction::m_entity, CEntityBase::GetStaticClassInfo());
}

CLayerPart* CCreateCustomEntityAction::CreatePart(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  if (m_entity.Get() == nullptr) {
    return nullptr;
  }
  auto* part = dynamic_cast<CEntityBase*>(m_entity->Clone());
  if (part == nullptr) {
    return nullptr;
  }
  part->SetCreatedBy(instigator);
  CModel* model = part->GetModel();
  // The flag is added only for a model with more than 0 hit points. Otherwise the clone's flags
  // stay as they are.
  if (model != nullptr && model->GetHitPoints() > 0.0f) {
    part->SetFlags(LayerPartHasHitPoints);
  }
  return part;
}
