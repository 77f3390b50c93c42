#pragma once
// CJImageTextButton: a fade text button drawn on one background picture,
// which fades with the caption; the caption sits left, 20 pixels in, its
// capitals centred in the picture's height (a caption at the picture's top
// edge, 2 up, stood on the frame the pictures draw round it). The front
// end's text menus use it.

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

protected:
  int GetCaptionTop() const override;

private:
  CFrame* m_image = nullptr;
};
