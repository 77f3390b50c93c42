#pragma once
// CCloneAction: creates a complete copy of the one part "Source Name" names
// (class, properties, AIs and children), renamed and, for an animated
// entity, turned when asked. Without a "New Location" the copy appears where
// the source is.

#include "core/ScalarProperties.h"
#include "scripting/actions/parts/CreateLayerPartAction.h"

#include <cstdint>

class CCloneAction : public CCreateLayerPartAction
{
  DECLARE_PERSISTENT(CCloneAction)
public:
  CLayerPart* CreatePart(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                         CLayerPart* instigator) override;

private:
  COwnedText m_sourceName;
  COwnedText m_newName;
  std::uint8_t m_setFacingAngle = 0;
  float m_newFacingAngle = 0.0f;
};
