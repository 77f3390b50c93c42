#include "core/Stream.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/ProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace RasterTest;

namespace
{

struct RecordingFixture : testing::Test {
  void SetUp() override
  {
    target.Create(32, 24, 16);
    Fill16(target, 0x0841);
    GraphicsTest::MakePackedSprite16(sprite, 12, 10, 7);
    recorder.SetFrame(&target);
  }

  // A window's worth of drawing.
  void Draw(CFrameInterface& frame, int shift, const CColor& fill)
  {
    frame.FillRect(CRect(1, 1, 10, 8), &fill);
    frame.DrawLine(0, 20, 31, 2 + shift, &kColorWhite);
    frame.PutPixel(30, 22, &fill);
    frame.Blit(&sprite, CRect(0, 0, 12, 10), CRect(14 + shift, 5, 26 + shift, 15), &TransparentMaskBlitter());
    frame.DrawLineAntialiased(2.5f, 3.25f, 28.0f, 20.5f, &fill);
  }

  std::vector<std::uint8_t> Record(int shift, const CColor& fill)
  {
    recorder.Reset();
    Draw(recorder, shift, fill);
    recorder.EndRecording();
    CMemoryStream& stream = recorder.GetStream();
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
  }

  CFrame target;
  CFrame sprite;
  CRecordingFrame recorder;
};

TEST_F(RecordingFixture, SameCallsGiveIdenticalBytesAndAnyChangeShows)
{
  const CColor blue(0, 0, 255, 255);
  const auto first = Record(0, blue);
  const auto second = Record(0, blue);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, Record(1, blue));
  EXPECT_NE(first, Record(0, CColor(0, 0, 254, 255)));
  TransparentMaskBlitter().SetAlpha(0.5f);
  const auto translucent = Record(0, blue);
  TransparentMaskBlitter().SetAlpha(1.0f);
  EXPECT_NE(first, translucent);
}

TEST_F(RecordingFixture, ReplayDrawsWhatDirectDrawingDraws)
{
  const CColor blue(0, 0, 255, 255);
  CFrame direct;
  direct.Create(32, 24, 16);
  Fill16(direct, 0x0841);
  Draw(direct, 0, blue);
  Record(0, blue);
  EXPECT_FALSE(SamePixels(direct, target)); // nothing drawn while recording
  recorder.Replay();
  EXPECT_TRUE(SamePixels(direct, target));
}

// A replay through a clip that shows nothing of the recorded drawing is
// skipped; one that shows any of it, down to the last pixel of a line's
// antialiased end, draws what drawing through that clip directly draws.
TEST_F(RecordingFixture, ReplayThroughAClipDrawsWhatDirectDrawingThroughItDraws)
{
  const CColor blue(0, 0, 255, 255);
  using DrawCall = std::function<void(CFrameInterface&)>;
  const DrawCall antialiased = [&](CFrameInterface& f) { f.DrawLineAntialiased(2.5f, 3.25f, 27.5f, 20.75f, &blue); };
  const DrawCall line = [&](CFrameInterface& f) { f.DrawLine(31, 2, 20, 9, &blue); };
  const DrawCall pixel = [&](CFrameInterface& f) { f.PutPixel(30, 22, &blue); };
  const DrawCall blit = [&](CFrameInterface& f) {
    f.Blit(&sprite, CRect(0, 0, 12, 10), CRect(14, 5, 26, 15), &TransparentMaskBlitter());
  };
  struct SCase {
    const char* name;
    DrawCall draw;
    CRect clip;
  };
  const std::vector<SCase> cases = {
      {"an antialiased line, whole", antialiased, CRect(0, 0, 32, 24)},
      {"beyond its start", antialiased, CRect(0, 0, 3, 4)},
      {"beyond its end", antialiased, CRect(27, 20, 32, 24)},
      {"a line's last pixel", line, CRect(31, 2, 32, 3)},
      {"a pixel", pixel, CRect(30, 22, 31, 23)},
      {"the sprite's far corner", blit, CRect(25, 14, 32, 24)},
      {"away from the sprite", blit, CRect(0, 16, 32, 24)},
      {"an empty clip", blit, CRect(16, 8, 16, 12)},
  };
  for (const SCase& row : cases) {
    CFrame direct;
    direct.Create(32, 24, 16);
    Fill16(direct, 0x0841);
    CClippingProxyFrame directClip;
    directClip.Init(&direct, row.clip);
    row.draw(directClip);

    recorder.Reset();
    row.draw(recorder);
    recorder.EndRecording();
    Fill16(target, 0x0841);
    CClippingProxyFrame replayClip;
    replayClip.Init(&target, row.clip);
    recorder.SetFrame(&replayClip);
    recorder.Replay();
    recorder.SetFrame(&target);
    EXPECT_TRUE(SamePixels(direct, target)) << row.name;
  }
}

TEST_F(RecordingFixture, ReplayUsesTheRecordedAlphaAndRestoresTheBlitter)
{
  CBlitter& mask = TransparentMaskBlitter();
  mask.SetAlpha(0.5f);
  recorder.Reset();
  recorder.Blit(&sprite, CRect(0, 0, 12, 10), CRect(0, 0, 12, 10), &mask);
  recorder.EndRecording();
  mask.SetAlpha(1.0f);
  recorder.Replay();
  EXPECT_EQ(mask.GetAlpha(), 1.0f);

  CFrame expected;
  expected.Create(32, 24, 16);
  Fill16(expected, 0x0841);
  mask.SetAlpha(0.5f);
  expected.Blit(&sprite, CRect(0, 0, 12, 10), CRect(0, 0, 12, 10), &mask);
  mask.SetAlpha(1.0f);
  EXPECT_TRUE(SamePixels(expected, target));
}

// The toolkit records every tracked window in every frame.
TEST_F(RecordingFixture, ResetEmptiesTheRecordingButKeepsItsBuffer)
{
  const std::vector<std::uint8_t> first = Record(0, kColorWhite);
  const std::uint8_t* buffer = recorder.GetStream().GetData();
  recorder.Reset();
  EXPECT_EQ(recorder.GetStream().GetSize(), 0);
  EXPECT_EQ(Record(0, kColorWhite), first);
  EXPECT_EQ(recorder.GetStream().GetData(), buffer) << "no new allocation";
}

TEST_F(RecordingFixture, GreyOutRecordCarriesItsLevel)
{
  CGreyOutEffect effect(0.0f, 4.0f);
  recorder.Reset();
  recorder.Blit(&sprite, CRect(0, 0, 12, 10), CRect(0, 0, 12, 10), &effect);
  recorder.EndRecording();
  effect.Update(-1.0f); // glides nowhere: target equals level
  CMemoryStream state;
  effect.WriteAlpha(state);
  EXPECT_EQ(state.GetSize(), 16); // alpha, level, parameter, minimum brightness
  recorder.Replay();
  EXPECT_EQ(effect.GetLevel(), 0.0f);
}

TEST_F(RecordingFixture, ClearActsAtOnceAndLeavesNoRecord)
{
  recorder.Reset();
  recorder.Clear();
  EXPECT_EQ(Get16(target, 5, 5), 0);
  EXPECT_EQ(recorder.GetStream().GetSize(), 0);
}

TEST_F(RecordingFixture, EmptyRecordingReplaysNothing)
{
  recorder.Reset();
  recorder.EndRecording();
  recorder.Replay();
  EXPECT_EQ(Get16(target, 5, 5), 0x0841);
}

TEST_F(RecordingFixture, TranslucentFillIsReplayedOpaque)
{
  recorder.Reset();
  const CColor translucent(255, 0, 0, 100);
  recorder.FillRect(CRect(0, 0, 4, 4), &translucent);
  recorder.EndRecording();
  recorder.Replay();
  EXPECT_EQ(Get16(target, 1, 1), 0xF800);
}

} // namespace
