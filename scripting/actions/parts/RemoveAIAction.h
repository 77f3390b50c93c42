#pragma once
// CRemoveAIAction: on every part its "Target Name" names, marks done the
// first attached AI of the class "AI" names (or a derived one); the part
// deletes it at its next update. One AI per part and run: a second run
// finds the next one, since marked AIs are skipped.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CRemoveAIAction : public CAction
{
  DECLARE_PERSISTENT(CRemoveAIAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
  CClassInfo* m_aiClass = nullptr;
  float m_delayBetweenRemoves = 0.0f;
};
