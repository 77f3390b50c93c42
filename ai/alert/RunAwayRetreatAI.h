#pragma once
// CRunAwayRetreatAI: keeps a character running to random points in a cone
// that opens from its current target through the character, so that it puts
// distance between them without running into the target's line of fire. It
// offers "AI Done" to its owner at every arrival and never ends by itself:
// the state that runs it decides when the retreat is over.

#include "ai/alert/RetreatAI.h"
#include "entities/EntityBehaviorMoveToPos.h"

struct SFloatPair;

class CRunAwayRetreatAI : public CRetreatAI
{
  DECLARE_PERSISTENT(CRunAwayRetreatAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // --- New virtual operation ---
  // Chooses the next run point and hands it to the move behaviour; false
  // when none was accepted (the AI then waits a second before trying again).
  virtual bool PickRunPoint(CLayerPart* owner);

  // Up to five random points between the two angles (radians) around the
  // centre, at 0.8333333 to 1.2 times the radius; true at the first the move
  // behaviour accepts.
  bool RunAround(CLayerPart* owner, const SFloatPair& centre, float lowestAngle, float highestAngle);

  void SetRadius(float radius) { m_radius = radius; }
  float GetRadius() const { return m_radius; }
  float GetRetryNewPoint() const { return m_retryNewPoint; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_moving; }

private:
  // Kept so that files keep their layout; nothing reads it.
  float m_timeOfLastChangeDirectionDueToCollide = 0.0f;
  CEntityBehaviorMoveToPos m_moving;
  float m_retryNewPoint = 0.0f;
  float m_radius = 0.0f;
};
