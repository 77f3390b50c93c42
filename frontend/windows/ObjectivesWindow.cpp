/*
 * Draws the shared objectives list across the width of a window laid out from a screen definition.
 */
#include "frontend/windows/ObjectivesWindow.h"

#include "frontend/lists/ObjectivesList.h"

CObjectivesWindow::CObjectivesWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position,
                                     const std::uint32_t* spacing)
    : CMenuWindow(parent, nullptr, kNoMenu), m_spacing(spacing)
{
  SetLayoutRefs(size, position);
}

bool CObjectivesWindow::OnMouse(SUiPoint, SUiPoint, unsigned, CSequence*&)
{
  return false;
}

void CObjectivesWindow::Draw(CFrameInterface* target)
{
  CMenuWindow::Draw(target);
  if (target == nullptr) {
    return;
  }
  // Read through the pointer at each draw, so a change in the definition shows at the next one;
  // null means 0.
  const int spacing = m_spacing != nullptr ? static_cast<int>(*m_spacing) : 0;
  GetObjectivesList().Draw(target, 0, spacing, GetWidth());
}
