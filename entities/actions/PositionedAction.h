#pragma once
// CPositionedAction: the base of actions that happen at a point held
// relative to a character (a muzzle, a footstep, a thrown object's start):
// a distance ahead along the facing and one to the side. The height is kept
// for the actions that use it; the world point lies on the ground.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CPositionedAction : public CAction
{
  DECLARE_PERSISTENT(CPositionedAction)
public:
  void SetOffsets(float forward, float lateral, float height);
  float GetForwardPosition() const { return m_forwardPosition; }
  float GetLateralPosition() const { return m_lateralPosition; }
  float GetHeight() const { return m_height; }

  // The action's point for the character: the offsets turned by its facing
  // (for an entity, the facing of the rotation its current sequence shows),
  // the vertical part foreshortened, added to its centre. A character also
  // records the unturned offsets and the name as its last use.
  void GetWorldPoint(CLayerPart* character, SFloatPair& point, const char* usedName) const;

private:
  float m_forwardPosition = 0.0f;
  float m_lateralPosition = 0.0f;
  float m_height = 0.0f;
};
