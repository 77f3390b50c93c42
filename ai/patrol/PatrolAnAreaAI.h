#pragma once
// CPatrolAnAreaAI: wanders like the area patrol, around the point where the
// character stood when the AI began rather than around its home.

#include "ai/patrol/PatrolAreaAI.h"

class CPatrolAnAreaAI : public CPatrolAreaAI
{
  DECLARE_PERSISTENT(CPatrolAnAreaAI)
public:
  bool Begin(CLayerPart* owner) override;
  void DrawArea(CFrameInterface* frame, CLayerPart* owner) override;
  void PickNewPoint(CLayerPart* owner) override;

  const SFloatPair& GetHomePos() const { return m_homePos; }

private:
  SFloatPair m_homePos{0.0f, 0.0f};
};
