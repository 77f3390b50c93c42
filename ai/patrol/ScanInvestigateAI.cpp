/*
 * Passes attach, begin, update and debug drawing straight on to the embedded scan AI, which holds
 * the sweep's whole state and is declared as this class's one property, so nothing is tracked
 * here.
 */
#include "ai/patrol/ScanInvestigateAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CScanInvestigateAI, 1.0f, CInvestigateAreaAI)

void CScanInvestigateAI::DeclareProperties(CPropertyBuilder<CScanInvestigateAI>& p)
{
  p.Embedded("AI", &CScanInvestigateAI::m_ai);
}

void CScanInvestigateAI::OnAttach(CLayerPart* owner)
{
  m_ai.OnAttach(owner);
}

bool CScanInvestigateAI::Begin(CLayerPart* owner)
{
  return m_ai.Begin(owner);
}

void CScanInvestigateAI::Update(CLayerPart* owner, float step)
{
  m_ai.Update(owner, step);
}

void CScanInvestigateAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  m_ai.DrawDebug(owner, frame);
}
