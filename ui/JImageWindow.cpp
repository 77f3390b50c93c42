/*
 * Draws one picture centred in a window and tests presses against the same pixels. The constructor
 * finds the picture and sizes the window to it. Drawing and the press test both place it through
 * ImageOrigin, so the two agree even after the window is resized.
 */
#include "ui/JImageWindow.h"

#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowDrawState.h"
#include "ui/WindowResources.h"

namespace
{
// Plain division rounds toward zero; for a picture larger than its window, -3 gives -2 here where
// -3 / 2 would give -1.
int HalfRoundedDown(int value)
{
  return value >= 0 ? value / 2 : -((1 - value) / 2);
}
} // namespace

CJImageWindow::CJImageWindow(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName)
    : CJPanelWindow(parent, name)
{
  if (imageFolder == nullptr || imageName == nullptr) {
    return;
  }
  SetSpacing(0, GetSpacingY());
  if (m_image.Find(imageFolder, imageName)) {
    if (const CFrame* image = m_image.Get()) {
      SetSize(image->GetWidth(), image->GetHeight());
    }
  }
}

CJImageWindow::~CJImageWindow()
{
  m_image.Release();
}

SUiPoint CJImageWindow::ImageOrigin(const CFrame& image) const
{
  return SUiPoint{HalfRoundedDown(GetWidth() - image.GetWidth()), HalfRoundedDown(GetHeight() - image.GetHeight())};
}

void CJImageWindow::DrawFace(CFrameInterface* target)
{
  CFrame* image = m_image.Get();
  if (image == nullptr) {
    return;
  }
  const SUiPoint origin = ImageOrigin(*image);
  target->DrawFrame(image, origin.x, origin.y, &GetWindowResources().GetInterfaceBlitter());
}

void CJImageWindow::WriteFaceState(CWindowDrawState& state) const
{
  state.AppendValue(GetImage());
  state.AppendBlitter(GetWindowResources().GetInterfaceBlitter());
}

bool CJImageWindow::MouseDown(int button, SUiPoint point)
{
  if (CJWindow::MouseDown(button, point)) {
    return true;
  }
  const CRect& area = GetAbsoluteRect();
  if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom) {
    return false;
  }
  CFrame* image = m_image.Get();
  if (image == nullptr) {
    return false;
  }
  // The pixel as drawn: the picture sits centred, and outside it the window is transparent.
  const SUiPoint origin = ImageOrigin(*image);
  // With the window's left at 100, no scroll and an origin of 10, a press at x 130 tests picture
  // column 20.
  return image->IsPixelSet(point.x - area.left + GetScrollX() - origin.x, point.y - area.top + GetScrollY() - origin.y);
}
