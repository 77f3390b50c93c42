#pragma once
// CJImageScrollBar: a scroll bar drawn from images: arrows (normal and
// pressed) and a thumb, each tiled over its part, and no track. A part whose
// image is missing draws as a plain scroll bar's.

#include "ui/JScrollBar.h"

class CFrame;

class CJImageScrollBar : public CJScrollBar
{
public:
  CJImageScrollBar(CJWindow* parent, int orientation);

  // The images are not owned.
  void SetDecrementImages(CFrame* normal, CFrame* pressed);
  void SetIncrementImages(CFrame* normal, CFrame* pressed);
  void SetThumbImage(CFrame* image) { m_thumbImage = image; }

  void DrawTrack(CFrameInterface* target) override;
  void DrawDecrementArrow(CFrameInterface* target) override;
  void DrawIncrementArrow(CFrameInterface* target) override;
  void DrawThumb(CFrameInterface* target) override;
  // With both arrow images, each arrow takes its image's size.
  void LayoutParts() override;

private:
  void TileImage(CFrameInterface* target, CFrame* image, const CRect& rect);

  CFrame* m_decrementImage = nullptr;
  CFrame* m_incrementImage = nullptr;
  CFrame* m_pressedDecrementImage = nullptr;
  CFrame* m_pressedIncrementImage = nullptr;
  CFrame* m_thumbImage = nullptr;
};
