#include "core/Stream.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/RecordingFrame.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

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
