#pragma once
// CShowAction: makes every part its "Target Name" names visible. A part
// that is visible already counts as a failure, so that scripts can tell
// whether anything changed.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CShowAction : public CAction
{
  DECLARE_PERSISTENT(CShowAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
};
