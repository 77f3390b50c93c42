/*
 * Each draw works out the button's state from its enabled, flash, hover, press and check flags,
 * then paints that state's image, or the default one in its absence. Setting an image refits the
 * size and puts the state back to default.
 */
#include "ui/JBitmapButton.h"

#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowResources.h"

#include <algorithm>

CJBitmapButton::CJBitmapButton(CJWindow* parent, const char* caption, CJPushButton* partner)
    : CJPushButton(parent, caption, partner)
{
  // Starts at zero so that the images determine the size, as fitting only grows it.
  SetSize(0, 0);
}

void CJBitmapButton::SetImage(int state, CFrame* image)
{
  m_images[state] = image;
  FitToImages();
}

bool CJBitmapButton::HasAnyImage() const
{
  return std::any_of(std::begin(m_images), std::end(m_images), [](const CFrame* image) { return image != nullptr; });
}

void CJBitmapButton::FitToImages()
{
  int width = GetWidth();
  int height = GetHeight();
  for (const CFrame* image : m_images) {
    if (image != nullptr) {
      width = std::max(width, image->GetWidth());
      height = std::max(height, image->GetHeight());
    }
  }
  SetSize(width, height);
  m_state = StateDefault;
}

void CJBitmapButton::UpdateState()
{
  int state = StateDefault;
  if (!IsEnabled()) {
    state = StateDisabled;
    // Uses up a flash while disabled, so it does not appear later when the button is enabled.
    TakeFlash();
  } else if (TakeFlash()) {
    state = StatePressed;
  } else if (IsHovered()) {
    // A held press shows only while hovered; a checked button looks pressed either way.
    state = !IsPressed() && GetChecked() == 0 ? StateHover : StatePressed;
  } else {
    state = GetChecked() == 0 ? StateDefault : StatePressed;
  }
  if (state != m_state) {
    SetState(state);
  }
}

void CJBitmapButton::DrawImage(CFrameInterface* target, CFrame* image)
{
  const int x = GetScrollX() + (GetWidth() - image->GetWidth()) / 2;
  const int y = GetScrollY() + (GetHeight() - image->GetHeight()) / 2;
  target->DrawFrame(image, x, y, &GetWindowResources().GetInterfaceBlitter());
}

void CJBitmapButton::Draw(CFrameInterface* target)
{
  if (!HasAnyImage()) {
    CJPushButton::Draw(target);
    return;
  }
  UpdateState();
  CFrame* image = m_images[m_state] != nullptr ? m_images[m_state] : m_images[StateDefault];
  if (target != nullptr && image != nullptr) {
    DrawImage(target, image);
  }
  // Goes past CJPushButton::Draw, which would add the push button's own look.
  CJWindow::Draw(target);
}
