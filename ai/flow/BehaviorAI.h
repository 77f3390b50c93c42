#pragma once
// CBehaviorAI: an entity behaviour run as an AI, which is how a movement
// order joins a player AI's queue. When the behaviour reports that it has
// finished, the AI sends "AI Done" to its owner.

#include "core/ObjectProperties.h"
#include "entities/EntityBehavior.h"
#include "kernel/LayerPartAI.h"

class CBehaviorAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CBehaviorAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  CEntityBehavior* GetBehavior() const;
  // Takes ownership of the behaviour (deleting the one held before).
  void SetBehavior(CEntityBehavior* behavior);

private:
  TObjectPtr<CEntityBehavior> m_behavior;
};
