#pragma once
// CMakeSelectableAction: gives the target the category that makes it
// selectable as a team member, or takes it away. Always answers false.

#include "scripting/orvane/OrvaneTargetedAction.h"

#include <cstdint>

class CMakeSelectableAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CMakeSelectableAction)
public:
  CMakeSelectableAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  std::uint8_t m_isSelectable = 1;
};
