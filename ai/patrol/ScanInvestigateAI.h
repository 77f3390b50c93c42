#pragma once
// CScanInvestigateAI: searches an area by sweeping its character's facing
// where it stands, through its own scan AI.

#include "ai/alert/InvestigateAreaAI.h"
#include "ai/patrol/ScanAreaAI.h"

class CScanInvestigateAI : public CInvestigateAreaAI
{
  DECLARE_PERSISTENT(CScanInvestigateAI)
public:
  void OnAttach(CLayerPart* owner) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CScanAreaAI& GetAI() { return m_ai; }

private:
  CScanAreaAI m_ai;
};
