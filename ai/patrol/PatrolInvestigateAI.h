#pragma once
// CPatrolInvestigateAI: searches an area by wandering around the point where
// the character began, through its own area patrol.

#include "ai/alert/InvestigateAreaAI.h"
#include "ai/patrol/PatrolAnAreaAI.h"

class CPatrolInvestigateAI : public CInvestigateAreaAI
{
  DECLARE_PERSISTENT(CPatrolInvestigateAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CPatrolAnAreaAI& GetAI() { return m_ai; }

private:
  CPatrolAnAreaAI m_ai;
};
