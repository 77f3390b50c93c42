#pragma once
// CJImageTextButton: a fade text button drawn on one background picture,
// which fades with the caption; the caption sits left, 20 pixels in and 2
// up. The front end's text menus use it.

#include "ui/JFadeTextButton.h"

class CJImageTextButton : public CJFadeTextButton
{
public:
  static constexpr int kCaptionOffsetX = 20;
  static constexpr int kCaptionOffsetY = -2;

  // Not linked into the parent (its caller adds it); takes the picture's
  // size. The picture is not owned.
  CJImageTextButton(CJWindow* parent, const char* caption, CFrame* image, CJPushButton* partner);

  // Stores it and takes its size.
  void SetImage(CFrame* image);
  CFrame* GetImage() const { return m_image; }

  // The picture at the corner, as bright as the caption.
  void DrawFace(CFrameInterface* target) override;

private:
  CFrame* m_image = nullptr;
};
