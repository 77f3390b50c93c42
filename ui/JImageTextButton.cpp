/*
 * Puts a picture under a fading caption. The base class's Draw calls DrawFace before it draws the
 * caption, and both use the same brightness.
 */
#include "ui/JImageTextButton.h"

#include "graphics/Blitter.h"
#include "graphics/CaptionPlacement.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowResources.h"

CJImageTextButton::CJImageTextButton(CJWindow* parent, const char* caption, CFrame* image, CJPushButton* partner)
    : CJFadeTextButton(parent, caption, nullptr, partner)
{
  // Replaces the size the base constructor fitted to the caption; with a null image that size
  // stays.
  SetImage(image);
  SetTextMargin(0);
  SetJustification(kJustifyLeft);
  SetCaptionOffset(kCaptionOffsetX, kCaptionOffsetY);
}

void CJImageTextButton::SetImage(CFrame* image)
{
  m_image = image;
  if (image != nullptr) {
    SetSize(image->GetWidth(), image->GetHeight());
  }
}

int CJImageTextButton::GetCaptionTop() const
{
  const CFont* font = GetFont();
  // With a font the vertical caption offset is not used. Without one the top is 0 - 2 + 1, so -1.
  return font != nullptr ? CCaptionPlacement::GetCentredTop(*font, GetHeight()) : CJFadeTextButton::GetCaptionTop();
}

void CJImageTextButton::DrawFace(CFrameInterface* target)
{
  if (m_image == nullptr) {
    return;
  }
  CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
  // The interface blitter is shared with other window drawing, so its alpha is put back after the
  // picture.
  const float alpha = blitter.GetAlpha();
  blitter.SetAlpha(GetBrightness());
  target->DrawFrame(m_image, GetScrollX(), GetScrollY(), &blitter);
  blitter.SetAlpha(alpha);
}
