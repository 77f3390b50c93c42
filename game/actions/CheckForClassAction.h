#pragma once
// CCheckForClassAction: a question for conditions: has a squad member the
// field "Class"? Any other character passes; a part that is no character
// fails.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

#include <cstdint>

class CCheckForClassAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CCheckForClassAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetField(int field) { m_class = field; }

private:
  COwnedText m_whoToCheck;
  std::int32_t m_class = 0;
};
