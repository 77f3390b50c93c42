/*
 * Draws a button as one of several images and steps through them on each click, wrapping at the
 * end. The checked index is the state: OnClick advances it and notifies the parent, and
 * GetShownImage picks the image that Draw centres.
 */
#include "frontend/hud/HudImageButton.h"

#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowResources.h"

#include <algorithm>

CHudImageButton::CHudImageButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint)
    : CHudButton(parent, caption, layoutPoint)
{
  SetSize(0, 0);
}

void CHudImageButton::AddImage(CFrame* image)
{
  m_images.push_back(image);
  FitToImages();
}

void CHudImageButton::ClearImages()
{
  m_images.clear();
  FitToImages();
}

// Width and height are taken separately: images of 40x20 and 30x32 give 40x32. Null images are
// skipped, and no images give 0x0.
void CHudImageButton::FitToImages()
{
  int width = 0;
  int height = 0;
  for (const CFrame* image : m_images) {
    if (image != nullptr) {
      width = std::max(width, image->GetWidth());
      height = std::max(height, image->GetHeight());
    }
  }
  SetSize(width, height);
}

void CHudImageButton::RefreshLayout()
{
  FitToImages();
  CHudButton::RefreshLayout();
}

void CHudImageButton::SetChecked(int index)
{
  CHudButton::SetChecked(index >= 0 && index < GetImageCount() ? index : 0);
}

void CHudImageButton::OnClick()
{
  const int next = GetChecked() + 1;
  SetChecked(next < GetImageCount() ? next : 0);
  // State and override change before the notification, so the parent already reads the new index.
  m_overrideShown = false;
  NotifyParent(kNotifyClick);
}

// Holding the button previews the next click's image; the minimum of 1 avoids a modulo by zero.
int CHudImageButton::GetShownIndex() const
{
  const int count = std::max(GetImageCount(), 1);
  return IsPressed() && IsHovered() ? (GetChecked() + 1) % count : GetChecked();
}

CFrame* CHudImageButton::GetShownImage() const
{
  // The preview takes precedence over the override while the button is held.
  if (!(IsPressed() && IsHovered()) && m_overrideShown && m_override != nullptr) {
    return m_override;
  }
  const int index = GetShownIndex();
  return index >= 0 && index < GetImageCount() ? m_images[static_cast<std::size_t>(index)] : nullptr;
}

void CHudImageButton::Draw(CFrameInterface* target)
{
  CFrame* image = GetShownImage();
  if (target != nullptr && image != nullptr) {
    const int x = GetScrollX() + (GetWidth() - image->GetWidth()) / 2;
    const int y = GetScrollY() + (GetHeight() - image->GetHeight()) / 2;
    target->DrawFrame(image, x, y, &GetWindowResources().GetInterfaceBlitter());
  }
  CJWindow::Draw(target);
}
