/*
 * Borrows two points and applies whichever are set on each refresh, so they must outlive the
 * window or be replaced first.
 */
#include "ui/JLayoutWindow.h"

#include "core/ScalarProperties.h"

CJLayoutWindow::CJLayoutWindow(CJWindow* parent, const char* name) : CJFrameWindow(parent, name)
{
  SetSize(kInitialSize, kInitialSize);
}

void CJLayoutWindow::SetLayoutRefs(const SIntPair* size, const SIntPair* position)
{
  m_sizeRef = size;
  m_positionRef = position;
}

void ApplyLayoutRefs(CJWindow& window, const SIntPair* size, const SIntPair* position)
{
  if (size != nullptr) {
    window.SetSize(size->x, size->y);
  }
  if (position != nullptr) {
    window.MoveTo(position->x, position->y);
  }
}

void CJLayoutWindow::RefreshLayout()
{
  // The size and position are set first, so that the base class lays out inside the new rectangle.
  ApplyLayoutRefs(*this, m_sizeRef, m_positionRef);
  CJFrameWindow::RefreshLayout();
}

bool CJLayoutWindow::OnMouse(SUiPoint /*point*/, SUiPoint /*movement*/, unsigned /*buttons*/, CSequence*& /*cursor*/)
{
  return false;
}

void CJLayoutWindow::DrawFace(CFrameInterface* /*target*/) {}
