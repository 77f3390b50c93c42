#pragma once
// CJImageSwitchButton: a check box whose box is drawn from two images (the
// pressed box and the normal one); a missing image falls back to the
// bevelled square.

#include "ui/JSwitchButton.h"

class CFrame;

class CJImageSwitchButton : public CJSwitchButton
{
public:
  explicit CJImageSwitchButton(CJWindow* parent = nullptr, const char* caption = nullptr,
                               CJPushButton* partner = nullptr);

  // The images are not owned; each setter fits the button to the images.
  void SetPressedImage(CFrame* image);
  void SetDefaultImage(CFrame* image);
  // The box takes the wider and the taller of the set images (0 without).
  virtual void FitToImages();

  void DrawPressedBox(CFrameInterface* target, int x, int y) override;
  void DrawNormalBox(CFrameInterface* target, int x, int y) override;

private:
  CFrame* m_pressedImage = nullptr;
  CFrame* m_normalImage = nullptr;
};
