#pragma once
// CRescueMissionObjective: completed when the part it names joins the
// current team, failed when that part dies. Its line shows the part's name
// as the one string placeholder of the text.

#include "missions/StandardMissionObjective.h"

#include <string>

class CRescueMissionObjective : public CStandardMissionObjective
{
  DECLARE_PERSISTENT(CRescueMissionObjective)
public:
  void OnEvent(CLayer* layer, int eventKind, CLayerPart* part) override;
  void ResolveNames(CLayerPart* triggerPart, CLayerPart* instigator) override;
  // Formatted the first time it is asked for, then kept.
  const char* GetText() override;
  const char* GetWhoToRescue() const { return m_whoToRescue.GetText(); }

private:
  CRefString m_whoToRescue;
  bool m_textOutOfDate = true;
  std::string m_formattedText;
};
