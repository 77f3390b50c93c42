#pragma once
// CDebriefingObjectivesPanel: the debriefing's panel holding the player's
// objectives list as the host sent it.

#include "frontend/panels/DebriefingPanel.h"

class CObjectivesWindow;
class COrvaneDebriefingMenu;

class CDebriefingObjectivesPanel : public CDebriefingPanel
{
public:
  // At the layout's "Objective Pos"; the list's window laid out by
  // "ObjectiveText Size", "ObjectiveText Pos" and "Objective Text Spacing".
  CDebriefingObjectivesPanel(CJWindow* parent, COrvaneDebriefingMenu* layout);
  CObjectivesWindow* GetObjectivesWindow() const { return m_objectives; }

private:
  CObjectivesWindow* m_objectives = nullptr;
};
