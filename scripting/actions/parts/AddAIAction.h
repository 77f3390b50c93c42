#pragma once
// CAddAIAction: attaches a copy of its "AI" to every part its "Target Name"
// names, one after another "Delay Between Adds" apart. The action keeps its
// own AI as the template, so every run attaches a fresh copy.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"

class CAddAIAction : public CAction
{
  DECLARE_PERSISTENT(CAddAIAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targetName;
  TObjectPtr<CLayerPartAI> m_ai;
  float m_delayBetweenAdds = 0.0f;
};
