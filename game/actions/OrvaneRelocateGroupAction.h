#pragma once
// COrvaneRelocateGroupAction: moves the members of the current team whose
// group name is "Group Name" (case aside).

#include "core/ScalarProperties.h"
#include "game/actions/OrvaneSwitchMapActionBase.h"

class COrvaneRelocateGroupAction : public COrvaneSwitchMapActionBase
{
  DECLARE_PERSISTENT(COrvaneRelocateGroupAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

private:
  COwnedText m_groupName;
};
