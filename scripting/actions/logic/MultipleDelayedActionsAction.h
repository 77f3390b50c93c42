#pragma once
// CMultipleDelayedActionsAction: spreads its children in time: the first runs
// now and decides the result, child i is queued as a copy due in
// i x "Delay Between Actions" seconds.

#include "scripting/actions/logic/MultipleActionsAction.h"

class CMultipleDelayedActionsAction : public CMultipleActionsAction
{
  DECLARE_PERSISTENT(CMultipleDelayedActionsAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetDelayBetweenActions(float seconds) { m_delayBetweenActions = seconds; }

private:
  float m_delayBetweenActions = 1.0f;
};
