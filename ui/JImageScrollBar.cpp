/*
 * Draws a scroll bar's arrows and thumb from images. The arrow setters lay the bar out again,
 * because the normal images decide the size of the arrow parts; the draw methods then tile an
 * image over each part's rectangle. Each draw method falls back to the plain drawing on its own,
 * while the layout needs both normal arrow images.
 */
#include "ui/JImageScrollBar.h"

#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TileBlitters.h"

CJImageScrollBar::CJImageScrollBar(CJWindow* parent, int orientation) : CJScrollBar(parent, orientation) {}

void CJImageScrollBar::SetDecrementImages(CFrame* normal, CFrame* pressed)
{
  m_decrementImage = normal;
  m_pressedDecrementImage = pressed;
  LayoutParts();
}

void CJImageScrollBar::SetIncrementImages(CFrame* normal, CFrame* pressed)
{
  m_incrementImage = normal;
  m_pressedIncrementImage = pressed;
  LayoutParts();
}

void CJImageScrollBar::LayoutParts()
{
  // With one image only, the plain layout stays and that image is tiled over the plain arrow's
  // rectangle.
  if (m_decrementImage == nullptr || m_incrementImage == nullptr) {
    CJScrollBar::LayoutParts();
    return;
  }
  const int width = GetWidth();
  const int height = GetHeight();
  const int decrementWidth = m_decrementImage->GetWidth();
  const int decrementHeight = m_decrementImage->GetHeight();
  const int incrementWidth = m_incrementImage->GetWidth();
  const int incrementHeight = m_incrementImage->GetHeight();
  // The increment arrow is measured from the far end. A vertical bar 200 high with arrow images of
  // 16 by 18 gets rows 0 to 18 and 182 to 200. The pressed images' sizes play no part.
  if (IsVertical()) {
    SetPartRects(CRect(0, 0, decrementWidth, decrementHeight),
                 CRect(0, height - incrementHeight, incrementWidth, height));
  } else {
    SetPartRects(CRect(0, 0, decrementWidth, decrementHeight),
                 CRect(width - incrementWidth, 0, width, incrementHeight));
  }
  // The thumb is placed last, once the new arrow rectangles are set.
  PlaceThumb();
}

void CJImageScrollBar::TileImage(CFrameInterface* target, CFrame* image, const CRect& rect)
{
  const CRect drawn = Drawn(rect);
  // The source rectangle has the size of the drawn part, not of the image, and the wrapping
  // blitter repeats the image: 16 rows over a part 40 high give two and a half copies.
  target->Blit(image, CRect(0, 0, drawn.right - drawn.left, drawn.bottom - drawn.top), drawn, &WrapTileBlitter());
}

// Left empty on purpose: the base class's track must not be drawn behind the images.
void CJImageScrollBar::DrawTrack(CFrameInterface* /*target*/) {}

void CJImageScrollBar::DrawDecrementArrow(CFrameInterface* target)
{
  const bool pressed = GetPressedPart() == PartDecrement;
  // A pressed arrow without a pressed image keeps its normal one. With only a pressed image set,
  // the plain arrow shows until it is pressed.
  CFrame* image = pressed && m_pressedDecrementImage != nullptr ? m_pressedDecrementImage : m_decrementImage;
  if (image == nullptr) {
    CJScrollBar::DrawDecrementArrow(target);
    return;
  }
  TileImage(target, image, GetDecrementRect());
}

void CJImageScrollBar::DrawIncrementArrow(CFrameInterface* target)
{
  const bool pressed = GetPressedPart() == PartIncrement;
  CFrame* image = pressed && m_pressedIncrementImage != nullptr ? m_pressedIncrementImage : m_incrementImage;
  if (image == nullptr) {
    CJScrollBar::DrawIncrementArrow(target);
    return;
  }
  TileImage(target, image, GetIncrementRect());
}

void CJImageScrollBar::DrawThumb(CFrameInterface* target)
{
  if (m_thumbImage == nullptr) {
    CJScrollBar::DrawThumb(target);
    return;
  }
  TileImage(target, m_thumbImage, GetThumbRect());
}
