#pragma once
// CGravityAI: pulls a movable entity down at a fixed rate and bounces it off a
// ground height, losing the share of its speed its model's bounce factor
// gives up. Parts of other classes are left alone.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CGravityAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CGravityAI)
public:
  // The pull in pixels per second squared, downwards.
  static constexpr float kGravity = -203.34334f;

  void Update(CLayerPart* owner, float step) override;

  void SetBounceAction(CAction* action);
  void SetGroundHeight(float height) { m_groundHeight = height; }

private:
  TObjectPtr<CAction> m_bounceAction;
  float m_groundHeight = 0.0f;
};
