#pragma once
// CCreateCustomEntityAction: creates a copy of the entity described inside
// the action ("Entity"), made by the instigator; it takes hit points when
// its model has them.

#include "core/ObjectProperties.h"
#include "scripting/actions/parts/CreateLayerPartAction.h"

class CEntityBase;

class CCreateCustomEntityAction : public CCreateLayerPartAction
{
  DECLARE_PERSISTENT(CCreateCustomEntityAction)
public:
  CLayerPart* CreatePart(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator) override;

private:
  TObjectPtr<CEntityBase> m_entity;
};
