/*
 * Supplies the part for the base class's creation sequence from a model index, leaving the choice
 * of entity to CreateEntityFromModel and adding only the name.
 */
#include "scripting/actions/parts/CreateDefaultEntityAction.h"

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/EntityBase.h"

IMPLEMENT_PERSISTENT(CCreateDefaultEntityAction, 1.0f, CCreateLayerPartAction)

void CCreateDefaultEntityAction::DeclareProperties(CPropertyBuilder<CCreateDefaultEntityAction>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Model to Create",
                                         CFieldAccess::Of(&CCreateDefaultEntityAction::m_modelToCreate), 4,
                                         &GetModelTableList, 1, false));
  p.CharString("New Name", &CCreateDefaultEntityAction::m_newName, "");
}

CLayerPart* CCreateDefaultEntityAction::CreatePart(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  CLayerPart* part = CreateEntityFromModel(m_modelToCreate, CEntityBase::GetStaticClassInfo(), instigator);
  // When no entity could be made, the null goes back to CreateAt, which reports failure without
  // touching a layer. The name is set here, before CreateAt files the part.
  if (part != nullptr) {
    part->SetName(m_newName.Get());
  }
  return part;
}
