#pragma once
// CPatrolAreaAI: keeps a character wandering from one random point to the
// next inside an ellipse around its home. A point the move behaviour refuses
// is replaced by another; after five refusals the AI rests a second before it
// tries again, so that a character boxed in does not search every step.

#include "ai/patrol/PatrolBaseAI.h"
#include "entities/EntityBehaviorMoveToPos.h"

class CPatrolAreaAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CPatrolAreaAI)
public:
  static constexpr int kPointTries = 5;
  static constexpr float kRetryWait = 1.0f;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) override {}
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // --- New virtual operations, in slot order ---
  // The wandering ellipse around the centre.
  virtual void DrawArea(CFrameInterface* frame, CLayerPart* owner);
  // A new destination around the centre of the area.
  virtual void PickNewPoint(CLayerPart* owner);

  // Offers up to five random points of the ellipse around the centre to the
  // move behaviour; the first accepted one is the new destination.
  void PickPointAround(CLayerPart* owner, const SFloatPair& centre);

  float GetRadius() const { return m_radius; }
  void SetRadius(float pixels) { m_radius = pixels; }
  float GetRetryNewPoint() const { return m_retryNewPoint; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }

protected:
  void DrawAreaAround(CFrameInterface* frame, const SFloatPair& centre) const;

private:
  float m_radius = 200.0f;
  float m_timeOfLastChangeDirectionDueToCollide = 0.0f;
  CEntityBehaviorMoveToPos m_move;
  float m_retryNewPoint = 0.0f;
};
