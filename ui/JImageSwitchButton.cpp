/*
 * Draws a check box from a pressed and a normal image. Setting either one measures both again, so
 * the button's size does not depend on its state, and each draw method falls back to the base
 * class's box if its own image is null.
 */
#include "ui/JImageSwitchButton.h"

#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowResources.h"

#include <algorithm>

CJImageSwitchButton::CJImageSwitchButton(CJWindow* parent, const char* caption, CJPushButton* partner)
    : CJSwitchButton(parent, caption, partner)
{
}

void CJImageSwitchButton::SetPressedImage(CFrame* image)
{
  m_pressedImage = image;
  FitToImages();
}

void CJImageSwitchButton::SetDefaultImage(CFrame* image)
{
  m_normalImage = image;
  FitToImages();
}

void CJImageSwitchButton::FitToImages()
{
  // Starts from 0 on every call, so a smaller image is not held to an earlier size. Images of 16
  // by 16 and 20 by 12 give 20 by 16: the width sets the box, the height goes to SizeBesideBox.
  int width = 0;
  int height = 0;
  for (const CFrame* image : {m_pressedImage, m_normalImage}) {
    if (image != nullptr) {
      width = std::max(width, image->GetWidth());
      height = std::max(height, image->GetHeight());
    }
  }
  SetBoxSize(width);
  SizeBesideBox(height);
}

void CJImageSwitchButton::DrawPressedBox(CFrameInterface* target, int x, int y)
{
  if (m_pressedImage == nullptr) {
    CJSwitchButton::DrawPressedBox(target, x, y);
    return;
  }
  target->DrawFrame(m_pressedImage, x, y, &GetWindowResources().GetInterfaceBlitter());
}

void CJImageSwitchButton::DrawNormalBox(CFrameInterface* target, int x, int y)
{
  if (m_normalImage == nullptr) {
    CJSwitchButton::DrawNormalBox(target, x, y);
    return;
  }
  target->DrawFrame(m_normalImage, x, y, &GetWindowResources().GetInterfaceBlitter());
}
