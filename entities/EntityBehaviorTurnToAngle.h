#pragma once
// CEntityBehaviorTurnToAngle: turns an animated entity toward a fixed facing
// at its model's turn speed. The move behaviour derives from it and steers
// with its turning step.

#include "entities/EntityBehaviorTurnToAngleBase.h"

class CEntityBehaviorTurnToAngle : public CEntityBehaviorTurnToAngleBase
{
  DECLARE_PERSISTENT(CEntityBehaviorTurnToAngle)
public:
  // One turning step; false once the facing is within 0.1 radian of the goal
  // (left where the step put it) or for an entity that cannot turn.
  bool Update(float step, CEntityAnimated* entity) override;
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override;

  float GetAngleToTurnTo() const { return m_angleToTurnTo; }
  void SetAngleToTurnTo(float radians) { m_angleToTurnTo = radians; }

protected:
  float m_angleToTurnTo = 0.0f;
};

// A turn to the angle (radians); none when the facing is already within 0.1
// radian of it.
CEntityBehavior* CreateTurnToAngleBehavior(CEntityAnimated* entity, float angle);
