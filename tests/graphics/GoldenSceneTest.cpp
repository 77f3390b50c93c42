// One scene drawn with every blitter (and the rasteriser, lines, proxies and
// the span buffer frame) into a memory frame, compared with a TGA kept in
// tests/fixtures/graphics (GoldenImage.h says how to rewrite it).

#include "core/FileHandle.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/BrightnessBlitters.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/RasterPolygon.h"
#include "graphics/RecordingFrame.h"
#include "graphics/ResampleBlitter.h"
#include "graphics/SpanBufferFrame.h"
#include "graphics/TgaImage.h"
#include "graphics/TileBlitters.h"
#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace RasterTest;

namespace
{

// The masked tile strip in DrawScene spells the width out as 192, so a change of this constant
// must be made there too, and the kept picture drawn anew.
constexpr int kSceneWidth = 192;
constexpr int kSceneHeight = 144;

// The order of the calls is part of the picture: the first blit covers the whole scene, and the
// later ones blend with or cover what is already there. Moving, adding or removing a call changes
// the result.
void DrawScene(CFrame& scene)
{
  CFrame tile, patch, packed, byteRuns, lens, small, thumb, texture;
  tile.Create(5, 3, 16);
  // The number is a seed. Fixed seeds give the same pixels in each run, without which no kept
  // picture could match.
  GraphicsTest::FillRandom(tile, 11);
  patch.Create(16, 16, 16);
  GraphicsTest::FillRandom(patch, 12);
  GraphicsTest::MakePackedSprite16(packed, 24, 20, 13);
  GraphicsTest::MakeByteRunSprite16(byteRuns, 20, 16, 14);
  lens.Create(24, 24, 16);
  Fill16(lens, 0);
  // The lens is empty apart from a white top and bottom row.
  for (int i = 0; i < 24; ++i) {
    Set16(lens, i, 0, 0xFFFF);
    Set16(lens, i, 23, 0xFFFF);
  }
  texture.Create(8, 8, 16);
  GraphicsTest::FillRandom(texture, 15);

  // The source rectangle is far larger than the 5 x 3 tile and is wrapped. The first pixel comes
  // from tile column 2 and row 1, and destination column 3 is back at tile column 0.
  scene.Blit(&tile, CRect(2, 1, 2 + kSceneWidth, 1 + kSceneHeight), CRect(0, 0, kSceneWidth, kSceneHeight),
             &WrapTileBlitter());
  // Column 100 of the source is column 4 of the 16 pixel wide patch, as 100 = 6 * 16 + 4.
  scene.Blit(&patch, CRect(100, 3, 300, 23), CRect(0, 120, 192, 140), &MaskedTileBlitter());
  scene.Blit(&patch, CRect(0, 0, 16, 16), CRect(4, 4, 20, 20), &DefaultBlitter());
  scene.Blit(&packed, CRect(0, 0, 24, 20), CRect(24, 4, 48, 24), &TransparentMaskBlitter());
  scene.Blit(&packed, CRect(0, 0, 24, 20), CRect(52, 4, 76, 24), &BlendBlackBiasBlitter());
  TransparentMaskBlitter().SetAlpha(0.5f);
  scene.Blit(&packed, CRect(0, 0, 24, 20), CRect(80, 4, 104, 24), &TransparentMaskBlitter());
  // The blitter is shared and draws again in the recording below, which expects full strength.
  TransparentMaskBlitter().SetAlpha(1.0f);
  scene.Blit(&patch, CRect(0, 0, 16, 16), CRect(108, 4, 148, 28), &NormalScaleBlitter());
  thumb.Create(28, 20, 16);
  // The enlarged picture is made in a frame of its own and then copied into the scene without
  // scaling.
  thumb.Blit(&patch, CRect(0, 0, 16, 16), CRect(0, 0, 28, 20), &ResampleBlitter());
  scene.Blit(&thumb, CRect(0, 0, 28, 20), CRect(152, 4, 180, 24), &DefaultBlitter());
  scene.Blit(&lens, CRect(0, 0, 24, 24), CRect(4, 30, 28, 54), &MagnifyBlitter());
  // Each copy is 20 wide and starts 4 pixels after the last, so neighbours share 16 columns and
  // show how the blitter treats pixels drawn before.
  for (int i = 0; i < 3; ++i) {
    scene.Blit(&byteRuns, CRect(0, 0, 20, 16), CRect(32 + 4 * i, 30, 52 + 4 * i, 46), &OverlapBlitBlitter());
  }
  CGreyOutEffect grey(0.3f, 4.0f);
  scene.Blit(&packed, CRect(0, 0, 24, 20), CRect(70, 30, 94, 50), &grey);
  scene.Blit(&byteRuns, CRect(0, 0, 20, 16), CRect(98, 30, 118, 46), &grey);
  BrightenBlitter565().SetBrightnessLevel(64);
  scene.Blit(&patch, CRect(0, 0, 16, 16), CRect(122, 30, 138, 46), &BrightenBlitter565());
  DarkenBlitter565().SetBrightnessLevel(100);
  scene.Blit(&patch, CRect(0, 0, 16, 16), CRect(140, 30, 156, 46), &DarkenBlitter565());
  scene.Blit(&patch, CRect(0, 0, 16, 16), CRect(158, 30, 174, 46), &NeutralScreenBlitter());

  // Polygons of every fill, through an offset clipped proxy.
  COffsetClippedProxyFrame proxy(&scene);
  proxy.SetOffset(-4, -58);
  proxy.SetClipRect(CRect(0, 0, 180, 56));
  // Relies on the fill values being consecutive. A polygon is 27 wide, from x - 3 to x + 24, and
  // the step of 29 leaves a gap of 2 pixels.
  for (std::int32_t fill = RasterFillBlack; fill <= RasterFillTexture; ++fill) {
    CRasterPolygon polygon;
    polygon.fillType = fill;
    polygon.texture = &texture;
    const float x = 6.0f + 29.0f * static_cast<float>(fill);
    polygon.SetPoints({{x, 2.5f}, {x + 24.0f, 8.0f}, {x + 20.0f, 40.25f}, {x - 3.0f, 30.0f}});
    RasterizePolygon(polygon, &scene);
  }
  const CColor yellow(250, 240, 20, 255);
  // The six lines fan from falling to rising: the first goes from y = 100 to 112, the last from
  // 116.5 to 98.5. This covers different slopes and fractional positions.
  for (int i = 0; i < 6; ++i) {
    scene.DrawLineAntialiased(4.0f, 100.0f + 3.3f * static_cast<float>(i), 90.0f, 112.0f - 2.7f * static_cast<float>(i),
                              &yellow);
  }

  // A small front-to-back scene copied in from a span buffer frame.
  CSpanBufferFrame spans;
  spans.Create(60, 40, 16);
  spans.BeginFrame();
  const CColor blue(30, 60, 220, 255);
  // In this frame the first thing drawn stays in front: the rectangle hides the polygon where they
  // meet, and the tiles, drawn last, show in what is left.
  spans.FillRect(CRect(10, 5, 40, 25), &blue);
  CRasterPolygon front;
  front.fillType = RasterFillTexture;
  front.texture = &texture;
  front.SetPoints({{0.0f, 0.0f}, {30.0f, 10.0f}, {5.0f, 35.0f}});
  RasterizePolygon(front, &spans);
  spans.Blit(&patch, CRect(3, 0, 63, 40), CRect(0, 0, 60, 40), &MaskedTileBlitter());
  // Flush follows the last draw and must come before the scene reads from this frame.
  spans.Flush();
  scene.Blit(&spans, CRect(0, 0, 60, 40), CRect(120, 76, 180, 116), &DefaultBlitter());

  // Recorded, then replayed through a clipping proxy.
  CRecordingFrame recording;
  recording.SetFrame(&scene);
  recording.Reset();
  recording.FillRect(CRect(96, 96, 116, 116), &yellow);
  recording.Blit(&packed, CRect(0, 0, 24, 20), CRect(94, 94, 118, 114), &TransparentMaskBlitter());
  recording.EndRecording();
  CClippingProxyFrame clip;
  // The clip is narrower than the recorded rectangle on the left, top and right, so the replay has
  // to trim it there.
  clip.Init(&scene, CRect(98, 98, 112, 118));
  // The target is exchanged between recording and replay, so the recorded calls arrive at the
  // clipping proxy.
  recording.SetFrame(&clip);
  recording.Replay();
}

std::string GoldenPath()
{
  return std::string(TAVREL_FIXTURES_DIR) + "/graphics/every_blitter_scene.tga";
}

TEST(GoldenScene, EveryBlitterDrawsTheKeptPicture)
{
  CFrame scene;
  scene.Create(kSceneWidth, kSceneHeight, 16);
  // Gives all pixels a known value before the drawing starts.
  Fill16(scene, 0);
  DrawScene(scene);
  CFrame rendered;
  // The comparison works on a 24-bit copy, and the scene itself stays in 16 bits.
  GoldenImage::ToRgb24(scene, rendered);
  GoldenImage::CompareWithGolden(rendered, GoldenPath());
}

} // namespace
