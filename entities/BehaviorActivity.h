#pragma once
// CBehaviorActivity: an AI that runs a behaviour queue for its owner, apart
// from the owner's behaviour stack, and tells the owner "AI Done" in every
// update once the queue has run through. Death behaviours and
// play-then-delete attach one.

#include "entities/EntityBehaviorQueue.h"
#include "kernel/LayerPartAI.h"

class CBehaviorActivity : public CLayerPartAI
{
  DECLARE_PERSISTENT(CBehaviorActivity)
public:
  // False for an owner that is not an animated entity.
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  CEntityBehaviorQueue& GetQueue() { return m_queue; }

private:
  CEntityBehaviorQueue m_queue;
};
