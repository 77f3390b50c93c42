#pragma once
// CHudImageButton: a HUD button drawn as one of its images, the one of its
// checked state (the first when the state has none). The images are
// interface frames, not owned. It takes the size of its largest image.

#include "ui/JPushButton.h"

#include <vector>

class CFrame;

class CHudImageButton : public CJPushButton
{
public:
  // Placed at the point of the parent, not linked into it: the caller adds it.
  CHudImageButton(CJWindow* parent, const char* name, int x, int y);

  // Appends a state's picture (none keeps the slot).
  void AddImage(CFrame* image);
  void ClearImages();
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // The state shown.
  void SetChecked(int state) override { m_state = state; }
  int GetChecked() const override { return m_state; }

  void Draw(CFrameInterface* target) override;
  void DrawFocusFrame(CFrameInterface* /*target*/, const CColor& /*color*/) override {}

protected:
  // Drawn over the image, in the button's coordinates.
  virtual void DrawCaption(CFrameInterface* /*target*/) {}

private:
  void FitToImages();

  std::vector<CFrame*> m_images;
  int m_state = 0;
  int m_x;
  int m_y;
};
