/*
 * Passes beginning, updating, collisions and debug drawing on to one embedded area patrol, which
 * holds the state of the search.
 */
#include "ai/patrol/PatrolInvestigateAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CPatrolInvestigateAI, 1.0f, CInvestigateAreaAI)

void CPatrolInvestigateAI::DeclareProperties(CPropertyBuilder<CPatrolInvestigateAI>& p)
{
  p.Embedded("AI", &CPatrolInvestigateAI::m_ai);
}

bool CPatrolInvestigateAI::Begin(CLayerPart* owner)
{
  // The patrol's own answer is returned, so a patrol that does not begin means a search that does
  // not begin.
  return m_ai.Begin(owner);
}

void CPatrolInvestigateAI::Update(CLayerPart* owner, float step)
{
  m_ai.Update(owner, step);
}

void CPatrolInvestigateAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                     const SFloatPair& contactNormal, float passThrough)
{
  m_ai.OnCollide(owner, other, contactPoint, contactNormal, passThrough);
}

void CPatrolInvestigateAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  m_ai.DrawDebug(owner, frame);
}
