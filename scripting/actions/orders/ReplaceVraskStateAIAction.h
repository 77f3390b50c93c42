#pragma once
// CReplaceVraskStateAIAction: gives one state of the faction AI of every part
// "Target" names a copy of "New State AI" (none when it is empty), deleting
// the state's sub-AI. The action keeps its template, so it can run again.
// The copy is not begun here: it is begun the next time its state begins,
// and when the state is current it simply receives the next update.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"
#include "scripting/orvane/OrvaneTargetedAction.h"

#include <cstdint>

class CReplaceVraskStateAIAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CReplaceVraskStateAIAction)
public:
  CReplaceVraskStateAIAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  std::int32_t GetState() const { return m_state; }
  void SetState(std::int32_t state) { m_state = state; }
  CLayerPartAI* GetNewStateAI() const { return m_newStateAI.Get(); }
  // Takes ownership; none is allowed.
  void SetNewStateAI(CLayerPartAI* ai) { m_newStateAI.Reset(ai); }

private:
  std::int32_t m_state = 3;
  TObjectPtr<CLayerPartAI> m_newStateAI;
};
