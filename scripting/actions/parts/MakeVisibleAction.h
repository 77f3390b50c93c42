#pragma once
// CMakeVisibleAction: shows or hides the parts "Who to modify" names. It
// always answers false (scripts built on that answer rely on it).

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CMakeVisibleAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CMakeVisibleAction)
public:
  CMakeVisibleAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_whoToModify;
  std::uint8_t m_makeVisible = 1;
};
