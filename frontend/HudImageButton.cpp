/*
 * Draws a button as the image whose index equals its checked state, then the caption hook, then
 * the base window's drawing on top. Each change to the image list recomputes the rectangle from
 * the fixed corner, so the button's size follows its images.
 */
#include "frontend/HudImageButton.h"

#include "graphics/Frame.h"
#include "ui/WindowResources.h"

#include <algorithm>

CHudImageButton::CHudImageButton(CJWindow* parent, const char* name, int x, int y)
    : CJPushButton(parent, name), m_x(x), m_y(y)
{
  SetRect(CRect(x, y, x, y));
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
  // Width and height are taken separately: images of 20x10 and 16x24 give a 20x24 button, and no
  // images give an empty rectangle.
  SetRect(CRect(m_x, m_y, m_x + width, m_y + height));
}

void CHudImageButton::Draw(CFrameInterface* target)
{
  const bool inRange = m_state >= 0 && m_state < static_cast<int>(m_images.size());
  CFrame* image = inRange && m_images[static_cast<std::size_t>(m_state)] != nullptr
                      ? m_images[static_cast<std::size_t>(m_state)]
                      : (m_images.empty() ? nullptr : m_images.front());
  if (target != nullptr && image != nullptr) {
    target->DrawFrame(image, GetScrollX(), GetScrollY(), &GetWindowResources().GetInterfaceBlitter());
  }
  if (target != nullptr) {
    DrawCaption(target);
  }
  CJWindow::Draw(target);
}
