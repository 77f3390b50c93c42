#pragma once
// CWhileAI: runs a child AI for as long as a condition action succeeds; while
// the condition fails, the child rests and "Done Action" runs at every update
// until someone removes this AI.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CWhileAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CWhileAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  void SetCondition(CAction* condition);
  void SetChild(CLayerPartAI* child);
  void SetDoneAction(CAction* action);

private:
  TObjectPtr<CAction> m_condition;
  TObjectPtr<CLayerPartAI> m_child;
  TObjectPtr<CAction> m_doneAction;
};
