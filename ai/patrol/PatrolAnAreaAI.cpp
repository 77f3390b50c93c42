/*
 * Stores the owner's centre in Begin and hands it to the area patrol's picking and drawing helpers
 * in place of the home position.
 */
#include "ai/patrol/PatrolAnAreaAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CPatrolAnAreaAI, 1.0f, CPatrolAreaAI)

void CPatrolAnAreaAI::DeclareProperties(CPropertyBuilder<CPatrolAnAreaAI>& p)
{
  p.FloatPoint("HomePos", &CPatrolAnAreaAI::m_homePos, SFloatPair{0.0f, 0.0f}, 0);
}

bool CPatrolAnAreaAI::Begin(CLayerPart* owner)
{
  Patrol::SetWalkingSpeed(owner);
  // Must come before the base Begin, which picks the first point at once and would otherwise use
  // the old centre.
  owner->GetCenter(m_homePos);
  return CPatrolAreaAI::Begin(owner);
}

void CPatrolAnAreaAI::PickNewPoint(CLayerPart* owner)
{
  PickPointAround(owner, m_homePos);
}

void CPatrolAnAreaAI::DrawArea(CFrameInterface* frame, CLayerPart*)
{
  DrawAreaAround(frame, m_homePos);
}
