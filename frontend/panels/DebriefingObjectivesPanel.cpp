/*
 * Puts an objectives list window inside a fading debriefing panel, both placed by the debriefing
 * layout record.
 */
#include "frontend/panels/DebriefingObjectivesPanel.h"

#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "frontend/windows/ObjectivesWindow.h"

CDebriefingObjectivesPanel::CDebriefingObjectivesPanel(CJWindow* parent, COrvaneDebriefingMenu* layout)
    : CDebriefingPanel(parent, "Objective Background")
{
  // Without a layout no list is created, and GetObjectivesWindow keeps returning null.
  if (layout == nullptr) {
    return;
  }
  MoveTo(layout->GetObjectivePos().x, layout->GetObjectivePos().y);
  m_objectives = new CObjectivesWindow(this, &layout->GetObjectiveTextSize(), &layout->GetObjectiveTextPos(),
                                       layout->GetObjectiveTextSpacingRef());
  AddChild(m_objectives, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_objectives->RefreshLayout();
}
