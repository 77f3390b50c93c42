/*
 * Places a button from a shared layout point and, once it has a command, shows that command's key
 * label as its tooltip.
 */
#include "frontend/hud/HudButton.h"

#include "ui/KeyActionLabel.h"

CHudButton::CHudButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint, CJPushButton* partner)
    : CJPushButton(parent, caption, partner), m_layoutPoint(layoutPoint)
{
  PlaceAtLayoutPoint();
}

void CHudButton::PlaceAtLayoutPoint()
{
  if (m_layoutPoint != nullptr) {
    MoveTo(m_layoutPoint->x, m_layoutPoint->y);
  }
}

void CHudButton::RefreshLayout()
{
  PlaceAtLayoutPoint();
  CJWindow::RefreshLayout();
}

void CHudButton::OnHover(SUiPoint point)
{
  if (m_command == -1) {
    CJPushButton::OnHover(point);
    return;
  }
  // Held in a member so that the pointer given to ShowTooltip outlives this call.
  m_tooltipText = GetKeyActionLabel(m_command);
  ShowTooltip(-1, m_tooltipText.c_str(), -1, 0);
}
