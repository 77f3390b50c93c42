/*
 * Checks that a picture redrawn only where it changed ends up with the same pixels as one drawn
 * whole. A case draws a small scene through CIncrementalRedraw into a kept frame, alters the scene
 * or the redraw's inputs and draws again, then looks at the areas reported as drawn and compares
 * the frame with a fresh full drawing. The first pass has to be whole, as there is no earlier
 * drawing to compare with. The forced redraw and the game's view live in the global toolkit state,
 * so they must be put back after use.
 */
#include "ui/IncrementalRedraw.h"

#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// The picture the cases change: a backdrop, a box they move or recolour, a
// packed sprite with translucent runs through a blending blitter, a plain
// frame copied over a corner of it, a line and a bar they may add.
struct SRedrawPicture {
  int boxTop = 10;
  CColor boxColor = CColor(200, 0, 0, 255);
  bool bar = false;
  int spriteX = 40;
  CFrame* sprite = nullptr;
  CFrame* plain = nullptr;
};

// The order of the calls is part of the picture: the plain copy covers x 44 to 52 and y 4 to 22,
// so it hides the sprite's rows 20 and 21 there. Rectangles exclude their right and bottom edges,
// while the line includes its end point.
void DrawRedrawPicture(CFrameInterface* frame, const SRedrawPicture& picture)
{
  const CColor backdrop(40, 40, 40, 255);
  const CColor bar(0, 200, 0, 255);
  frame->FillRect(CRect(0, 0, 64, 48), &backdrop);
  // The colour goes in by address, and a recoloured box keeps the same address, so only a
  // comparison of the colour's value can reveal that change.
  frame->FillRect(CRect(4, picture.boxTop, 20, picture.boxTop + 5), &picture.boxColor);
  frame->DrawFrame(picture.sprite, picture.spriteX, 20, &GetWindowResources().GetInterfaceBlitter());
  frame->DrawFrame(picture.plain, 44, 4, &DefaultBlitter());
  frame->DrawLine(3, 37, 11, 45, &bar);
  if (picture.bar) {
    frame->FillRect(CRect(30, 40, 40, 44), &bar);
  }
}

struct SRedrawCase {
  const char* what;
  std::function<void(SRedrawPicture&, CIncrementalRedraw&)> change;
  // Compared as a whole vector, so the order of the areas counts too; empty means the second
  // drawing touched nothing.
  std::vector<CRect> areas;
};

class IncrementalRedrawTest : public testing::Test
{
protected:
  IncrementalRedrawTest()
  {
    m_kept.Create(64, 48, 16);
    m_other.Create(64, 48, 16);
    GraphicsTest::MakePackedSprite16(m_sprite, 12, 10, 7);
    m_plain.Create(8, 18, 16);
    const CColor plain(10, 90, 170, 255);
    m_plain.Fill(&plain);
  }
  // The toolkit state outlives the fixture, and a value left in it would widen what later tests
  // draw.
  ~IncrementalRedrawTest() override
  {
    GetToolkitState().forceRedraw = false;
    GetToolkitState().gameViewRect = CRect();
  }

  void Draw(CIncrementalRedraw& redraw, CFrame& frame, const SRedrawPicture& picture)
  {
    // A new proxy wraps the frame on each call, yet a second call on the same frame is expected to
    // be partial.
    COffsetClippedProxyFrame target(&frame);
    redraw.Draw(target, [&picture](CFrameInterface* into) { DrawRedrawPicture(into, picture); });
  }
  bool EqualsWholeDrawing(const SRedrawPicture& picture)
  {
    CFrame whole;
    whole.Create(64, 48, 16);
    DrawRedrawPicture(&whole, picture);
    return RasterTest::SamePixels(whole, m_kept);
  }

  SRedrawPicture Picture()
  {
    SRedrawPicture picture;
    picture.sprite = &m_sprite;
    picture.plain = &m_plain;
    return picture;
  }

  CFrame m_kept;
  CFrame m_other;
  CFrame m_sprite;
  CFrame m_plain;
};

TEST_F(IncrementalRedrawTest, OnlyWhatChangedIsDrawnAgain)
{
  const CRect everything(0, 0, 64, 48);
  // The sprite is 12 wide: at x 40 it spans 40 to 52, moved to 41 it ends at 53, so the joined
  // area is 40 to 53. The one-pixel area at (45, 22) grows to that full width but stays one row
  // high. The line from (3, 37) to (11, 45) gives a box ending at (12, 46).
  const std::vector<SRedrawCase> cases = {
      {"nothing changed", [](SRedrawPicture&, CIncrementalRedraw&) {}, {}},
      {"the box's colour: the box",
       [](SRedrawPicture& p, CIncrementalRedraw&) { p.boxColor = CColor(0, 0, 200, 255); },
       {CRect(4, 10, 20, 15)}},
      {"the box moved: where it was and where it is",
       [](SRedrawPicture& p, CIncrementalRedraw&) { p.boxTop = 30; },
       {CRect(4, 10, 20, 15), CRect(4, 30, 20, 35)}},
      {"the box moved by a row: both joined",
       [](SRedrawPicture& p, CIncrementalRedraw&) { p.boxTop = 11; },
       {CRect(4, 10, 20, 16)}},
      {"a call more: where it draws",
       [](SRedrawPicture& p, CIncrementalRedraw&) { p.bar = true; },
       {CRect(30, 40, 40, 44)}},
      {"a sprite through a blending blitter: its whole width",
       [](SRedrawPicture& p, CIncrementalRedraw&) { p.spriteX = 41; },
       {CRect(40, 20, 53, 30)}},
      {"an area named changed, cut to the frame",
       [](SRedrawPicture&, CIncrementalRedraw& r) { r.AddChangedArea(CRect(0, 45, 1, 90)); },
       {CRect(0, 45, 1, 48)}},
      {"an area named changed across the sprite: its whole width",
       [](SRedrawPicture&, CIncrementalRedraw& r) { r.AddChangedArea(CRect(45, 22, 46, 23)); },
       {CRect(40, 22, 52, 23)}},
      {"an area inside the plain copy: nothing beneath it is drawn",
       [](SRedrawPicture&, CIncrementalRedraw& r) { r.AddChangedArea(CRect(46, 6, 47, 7)); },
       {CRect(46, 6, 47, 7)}},
      {"an area across the line: the line's box",
       [](SRedrawPicture&, CIncrementalRedraw& r) { r.AddChangedArea(CRect(5, 40, 6, 41)); },
       {CRect(3, 37, 12, 46)}},
      {"the game's view",
       [](SRedrawPicture&, CIncrementalRedraw&) { GetToolkitState().gameViewRect = CRect(0, 0, 64, 4); },
       {CRect(0, 0, 64, 4)}},
      {"a forced redraw: everything",
       [](SRedrawPicture&, CIncrementalRedraw&) { GetToolkitState().forceRedraw = true; },
       {everything}},
      {"forgotten: everything", [](SRedrawPicture&, CIncrementalRedraw& r) { r.Forget(); }, {everything}},
  };
  for (const SRedrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    CIncrementalRedraw redraw;
    SRedrawPicture picture = Picture();
    Draw(redraw, m_kept, picture);
    ASSERT_EQ(redraw.GetDrawnAreas(), std::vector<CRect>{everything}) << "the first drawing is whole";
    c.change(picture, redraw);
    Draw(redraw, m_kept, picture);
    // Put back before the next case, whose first drawing starts from a new CIncrementalRedraw.
    GetToolkitState().forceRedraw = false;
    GetToolkitState().gameViewRect = CRect();
    EXPECT_EQ(redraw.GetDrawnAreas(), c.areas);
    EXPECT_TRUE(EqualsWholeDrawing(picture));
  }
}

TEST_F(IncrementalRedrawTest, PixelsNotDrawnAgainKeepWhatTheFrameHolds)
{
  CIncrementalRedraw redraw;
  SRedrawPicture picture = Picture();
  Draw(redraw, m_kept, picture);
  const CColor mark(255, 255, 255, 255);
  // Two white marks go straight into the frame, unknown to the redraw: (50, 46) lies on bare
  // backdrop and (10, 12) inside the box. Only the second may be painted over.
  m_kept.PutPixel(50, 46, &mark);
  m_kept.PutPixel(10, 12, &mark);
  picture.boxColor = CColor(0, 0, 200, 255);
  Draw(redraw, m_kept, picture);
  CColor pixel;
  m_kept.GetPixelColor(50, 46, &pixel);
  // A 16-bit pixel keeps six bits of green: 255 becomes 63, which reads back as 63 * 4 = 252.
  EXPECT_EQ(pixel.GetGreen(), 252) << "an unchanged pixel is left alone (white in 16 bits)";
  m_kept.GetPixelColor(10, 12, &pixel);
  EXPECT_EQ(pixel.GetGreen(), 0) << "the changed box is drawn again";
}

// The window's clip holds while it draws and afterwards.
TEST_F(IncrementalRedrawTest, TheTargetsClipStays)
{
  CIncrementalRedraw redraw;
  const SRedrawPicture picture = Picture();
  m_kept.Clear();
  COffsetClippedProxyFrame target(&m_kept);
  target.SetClipRect(CRect(0, 0, 32, 48));
  redraw.Draw(target, [&picture](CFrameInterface* into) { DrawRedrawPicture(into, picture); });
  CRect clip;
  target.GetBounds(clip);
  EXPECT_EQ(clip, CRect(0, 0, 32, 48));
  // The frame was cleared to 0 and the backdrop is not black, so a 0 at x 40 shows that the clip
  // ending at x 32 held.
  EXPECT_EQ(RasterTest::Get16(m_kept, 40, 2), 0) << "nothing drawn outside the clip";
}

TEST_F(IncrementalRedrawTest, AnotherFrameIsDrawnWholeAndSoIsTheFirstAgainAfterIt)
{
  CIncrementalRedraw redraw;
  SRedrawPicture picture = Picture();
  Draw(redraw, m_kept, picture);
  Draw(redraw, m_other, picture);
  EXPECT_EQ(redraw.GetDrawnAreas(), std::vector<CRect>{CRect(0, 0, 64, 48)});
  // m_kept still holds the right picture, but drawing m_other in between replaced what was
  // remembered, so it is drawn whole.
  Draw(redraw, m_kept, picture);
  EXPECT_EQ(redraw.GetDrawnAreas(), std::vector<CRect>{CRect(0, 0, 64, 48)});
}

} // namespace
