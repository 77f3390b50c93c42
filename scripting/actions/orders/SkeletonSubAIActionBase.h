#pragma once
// CSkeletonSubAIActionBase: what the three actions that replace a sub-AI of
// an enemy's skeleton state machine share: each gives every enemy its
// "Target" names a copy of its own AI through its skeleton setter. Not
// registered itself: each of the three is a class of its own in the files
// and names its AI there.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"
#include "scripting/actions/parts/SkeletonSubAICopy.h"

class CSkeletonSubAIActionBase : public CAction
{
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

  CLayerPartAI* GetAI() const { return m_ai.Get(); }
  // Takes ownership.
  void SetAI(CLayerPartAI* ai) { m_ai.Reset(ai); }
  void SetTarget(const char* text) { m_target.Set(text); }

protected:
  explicit CSkeletonSubAIActionBase(SkeletonSubAISetter setter) : m_setter(setter) {}

  TObjectPtr<CLayerPartAI> m_ai;
  COwnedText m_target;

private:
  SkeletonSubAISetter m_setter;
};
