#pragma once
// CCreateDefaultEntityAction: creates an entity of "Model to Create" as the
// model defines it (a copy of its default entity, or a plain entity of the
// model), made by the instigator.

#include "core/ScalarProperties.h"
#include "scripting/actions/parts/CreateLayerPartAction.h"

#include <cstdint>

class CCreateDefaultEntityAction : public CCreateLayerPartAction
{
  DECLARE_PERSISTENT(CCreateDefaultEntityAction)
public:
  CLayerPart* CreatePart(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator) override;

private:
  std::int32_t m_modelToCreate = 0;
  COwnedText m_newName;
};
