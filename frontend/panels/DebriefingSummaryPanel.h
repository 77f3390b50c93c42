#pragma once
// CDebriefingSummaryPanel: the debriefing's mission summary: "MISSION
// SUCCESSFUL", "PRIMARY OBJECTIVES COMPLETE" and the time taken, as the game
// displays it (the host's clock, on a client the host's value).

#include "frontend/panels/DebriefingPanel.h"

class COrvaneDebriefingMenu;

class CDebriefingSummaryPanel : public CDebriefingPanel
{
public:
  // At the layout's "Success Pos".
  CDebriefingSummaryPanel(CJWindow* parent, COrvaneDebriefingMenu* layout);
  void DrawFace(CFrameInterface* target) override;

private:
  COrvaneDebriefingMenu* m_layout;
};
