#pragma once
// CJMenuButton: a bitmap button drawn with an image (checked buttons with their
// checked image, when there is one) and an optional label over it.

#include "ui/JBitmapButton.h"

#include <string>

class CFrame;

class CJMenuButton : public CJBitmapButton
{
public:
  // The button takes the image's size; the images are not owned.
  CJMenuButton(CFrame* image, CFrame* checkedImage);

  // Justification 1 centres the label on the button; the accelerator (-1
  // none) is kept for the keyboard routing of the toolkit.
  void SetLabel(const char* text, int dx, int dy, CFont* font, int justification, int accelerator);
  const std::string& GetLabel() const { return m_label; }

  void Draw(CFrameInterface* target) override;

private:
  CFrame* m_image;
  CFrame* m_checkedImage;
  std::string m_label;
  int m_labelX = 0;
  int m_labelY = 0;
  CFont* m_labelFont = nullptr;
  int m_justification = 0;
};
