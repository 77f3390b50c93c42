/*
 * Paints the window's face as one solid rectangle covering its current content area.
 */
#include "ui/JPanelWindow.h"

#include "graphics/Color.h"
#include "graphics/FrameInterface.h"

void CJPanelWindow::DrawFace(CFrameInterface* target)
{
  const CColor black(0, 0, 0, 255);
  target->FillRect(CRect(0, 0, GetContentWidth(), GetContentHeight()), &black);
}
