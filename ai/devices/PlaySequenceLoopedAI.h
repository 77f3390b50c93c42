#pragma once
// CPlaySequenceLoopedAI: loops a sequence on an animated entity through an
// embedded looping behaviour, started and stopped by "Start Animation" and
// "Stop Animation", and runs "Stop Action" once the loop has ended. One
// instance serves every entity of a model, so the loop's state is shared.

#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorPlaySequenceLooped.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CPlaySequenceLoopedAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CPlaySequenceLoopedAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;

  CEntityBehaviorPlaySequenceLooped& GetBehavior() { return m_behavior; }
  void SetStopAction(CAction* action);

private:
  CEntityBehaviorPlaySequenceLooped m_behavior;
  TObjectPtr<CAction> m_stopAction;
};
