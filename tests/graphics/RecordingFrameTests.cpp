/*
 * Checks a frame that writes drawing calls into a byte stream instead of drawing them, and later
 * replays the stream onto a target frame. The usual order is Reset, the drawing calls,
 * EndRecording, and then either a comparison of the bytes or Replay onto the frame last given to
 * SetFrame. Replayed pixels are compared with the same calls made directly on a frame prepared
 * alike. The transparent mask blitter is shared between tests, so the tests that change its alpha
 * set it back to 1.
 */
#include "core/Stream.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/GreyOutEffect.h"
#include "graphics/PaletteValue.h"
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
    // The background is not zero, so an untouched pixel can be told from a cleared one.
    Fill16(target, 0x0841);
    GraphicsTest::MakePackedSprite16(sprite, 12, 10, 7);
    recorder.SetFrame(&target);
  }

  // A window's worth of drawing.
  void Draw(CFrameInterface& frame, int shift, const CColor& fill)
  {
    // shift moves the line's end, the blit and the last glyph; fill colours the rectangle, the
    // pixel and the antialiased line. The areas and the count of six calls expected further down
    // are worked out from these numbers for shift 0, so the two must change together.
    frame.FillRect(CRect(1, 1, 10, 8), &fill);
    frame.DrawLine(0, 20, 31, 2 + shift, &kColorWhite);
    frame.PutPixel(30, 22, &fill);
    frame.Blit(&sprite, CRect(0, 0, 12, 10), CRect(14 + shift, 5, 26 + shift, 15), &TransparentMaskBlitter());
    frame.DrawLineAntialiased(2.5f, 3.25f, 28.0f, 20.5f, &fill);
    // A line of glyphs; a missing frame in it draws nothing.
    const SFramePlacement run[] = {{&sprite, 1, 13}, {nullptr, 40, 40}, {&sprite, 9 + shift, 14}};
    frame.DrawFrames(run, 3, &TransparentMaskBlitter());
  }

  // Returns a copy, because the next Reset reuses the recorder's stream. The bytes include the end
  // code that EndRecording adds.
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
  // 254 and 255 become the same blue in a 16-bit pixel, as both give 31 in five bits, yet the
  // recordings must differ: the colour is compared as it was passed in.
  EXPECT_NE(first, Record(0, CColor(0, 0, 254, 255)));
  TransparentMaskBlitter().SetAlpha(0.5f);
  // The alpha belongs to the blitter and is no argument of the calls, so it shows in the bytes
  // only because the recorder stores it with them.
  const auto translucent = Record(0, blue);
  TransparentMaskBlitter().SetAlpha(1.0f);
  EXPECT_NE(first, translucent);
}

// A recording is compared call by call: each call is listed with where its
// bytes end (its trailing alpha and run included), where it may draw, how a
// replay of it may be clipped and where it hides what lies beneath.
TEST_F(RecordingFixture, EachCallIsListedWithWhereItEndsDrawsAndCovers)
{
  const std::vector<std::uint8_t> bytes = Record(0, kColorWhite);
  const std::vector<CRecordingFrame::SRecordSpan>& calls = recorder.GetRecords();
  ASSERT_EQ(calls.size(), 6u) << "the fill, the line, the pixel, the blit, the antialiased line and the run";
  // Areas end one past the last pixel: the line from (0, 20) to (31, 2) gives 0 to 32 and 2 to 21.
  // The antialiased line gets a margin around its ends. The run joins two 12 by 10 sprites at (1,
  // 13) and (9, 14) into (1, 13, 21, 24), and its null frame at (40, 40) adds nothing. Of the six
  // only the fill covers what lies beneath, since the mask blitter may leave pixels open.
  const struct {
    CRect area;
    CRecordingFrame::EClipSafety clipSafety;
    CRect cover;
  } expected[] = {
      {CRect(1, 1, 10, 8), CRecordingFrame::ClipAnywhere, CRect(1, 1, 10, 8)},
      {CRect(0, 2, 32, 21), CRecordingFrame::ClipNowhere, CRect()},
      {CRect(30, 22, 31, 23), CRecordingFrame::ClipAnywhere, CRect()},
      {CRect(14, 5, 26, 15), CRecordingFrame::ClipRowsOnly, CRect()},
      {CRect(1, 2, 30, 23), CRecordingFrame::ClipNowhere, CRect()},
      {CRect(1, 13, 21, 24), CRecordingFrame::ClipRowsOnly, CRect()},
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].area, expected[i].area);
    EXPECT_EQ(calls[i].clipSafety, expected[i].clipSafety);
    EXPECT_EQ(calls[i].cover, expected[i].cover);
    // The ends must rise strictly, as the bytes of a call are those between the previous end and
    // its own.
    EXPECT_TRUE(i == 0 || calls[i].end > calls[i - 1].end);
  }
  EXPECT_EQ(calls.back().end + sizeof(std::uintptr_t), bytes.size()) << "only the end code after the last call";

  // A plain frame copied pixel for pixel covers where it lands.
  CFrame plain;
  plain.Create(6, 4, 16);
  recorder.Reset();
  recorder.DrawFrame(&plain, 3, 2, &DefaultBlitter());
  // The list is filled as the calls arrive, so it can be read without EndRecording.
  ASSERT_EQ(recorder.GetRecords().size(), 1u);
  EXPECT_EQ(recorder.GetRecords()[0].clipSafety, CRecordingFrame::ClipAnywhere);
  EXPECT_EQ(recorder.GetRecords()[0].cover, CRect(3, 2, 9, 6));
  recorder.Reset();
  EXPECT_TRUE(recorder.GetRecords().empty());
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

// Values recorded in place of a drawing stand in the comparison and are
// stepped over by a replay, which draws what comes after them.
TEST_F(RecordingFixture, StateValuesShowInTheBytesAndTheReplayStepsOverThem)
{
  const CColor blue(0, 0, 255, 255);
  const auto recordWithState = [&](std::uint32_t value) {
    recorder.Reset();
    recorder.RecordState(&value, sizeof(value));
    Draw(recorder, 0, blue);
    recorder.EndRecording();
    CMemoryStream& stream = recorder.GetStream();
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
  };
  EXPECT_EQ(recordWithState(7), recordWithState(7));
  EXPECT_NE(recordWithState(7), recordWithState(8));
  // The state value is a record of its own at the front, and its empty area says that it draws
  // nothing.
  EXPECT_TRUE(recorder.GetRecords().front().area.IsEmpty());
  CFrame direct;
  direct.Create(32, 24, 16);
  Fill16(direct, 0x0841);
  Draw(direct, 0, blue);
  // Replays whichever recording was made last; its state value makes no difference to the pixels.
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
  const DrawCall run = [&](CFrameInterface& f) {
    const SFramePlacement placements[] = {{&sprite, 1, 13}, {&sprite, 11, 12}};
    f.DrawFrames(placements, 2, &TransparentMaskBlitter());
  };
  struct SCase {
    const char* name;
    DrawCall draw;
    CRect clip;
  };
  // Several clips leave a single pixel of the drawing: the blit ends at (26, 15), so the far
  // corner clip shows just (25, 14), and the clip (0, 22, 2, 23) shows just (1, 22), the lower
  // left corner of the run's first sprite. An area computed one pixel too small would skip these
  // replays.
  const std::vector<SCase> cases = {
      {"an antialiased line, whole", antialiased, CRect(0, 0, 32, 24)},
      {"beyond its start", antialiased, CRect(0, 0, 3, 4)},
      {"beyond its end", antialiased, CRect(27, 20, 32, 24)},
      {"a line's last pixel", line, CRect(31, 2, 32, 3)},
      {"a pixel", pixel, CRect(30, 22, 31, 23)},
      {"the sprite's far corner", blit, CRect(25, 14, 32, 24)},
      {"away from the sprite", blit, CRect(0, 16, 32, 24)},
      {"an empty clip", blit, CRect(16, 8, 16, 12)},
      {"a run, its second frame cut", run, CRect(0, 12, 17, 24)},
      {"a run, only its first frame's corner", run, CRect(0, 22, 2, 23)},
      {"away from the run", run, CRect(24, 0, 32, 10)},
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
    // The rows share one target, so the drawing of the row before has to be painted over.
    Fill16(target, 0x0841);
    CClippingProxyFrame replayClip;
    replayClip.Init(&target, row.clip);
    // The clip is put in place for the replay alone; the calls were recorded without it. The
    // recorder must be pointed back at target afterwards, because replayClip ends with this pass
    // of the loop.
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
  // Changed between recording and replay, so a replay that took the blitter's present alpha would
  // draw opaque and fail the comparison. The replay must also leave this 1.0 behind.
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

TEST_F(RecordingFixture, RunReplayUsesItsRecordedAlphaAndRestoresTheBlitter)
{
  CBlitter& mask = TransparentMaskBlitter();
  const SFramePlacement run[] = {{&sprite, 0, 0}, {&sprite, 13, 4}};
  mask.SetAlpha(0.4f);
  recorder.Reset();
  recorder.DrawFrames(run, 2, &mask);
  recorder.EndRecording();
  mask.SetAlpha(1.0f);
  recorder.Replay();
  EXPECT_EQ(mask.GetAlpha(), 1.0f);
  // The second sprite reaches from (13, 4) to 13 + 12 = 25 and 4 + 10 = 14.
  EXPECT_EQ(recorder.GetDrawnArea(), CRect(0, 0, 25, 14));

  CFrame expected;
  expected.Create(32, 24, 16);
  Fill16(expected, 0x0841);
  mask.SetAlpha(0.4f);
  // Drawn as separate frames, so the test also shows that a run equals its frames drawn one by
  // one.
  expected.DrawFrame(&sprite, 0, 0, &mask);
  expected.DrawFrame(&sprite, 13, 4, &mask);
  mask.SetAlpha(1.0f);
  EXPECT_TRUE(SamePixels(expected, target));
}

// A recording cut short inside a run's placements (never written by the
// recorder itself) ends the replay there, without reading past its end.
TEST_F(RecordingFixture, RunCutShortEndsTheReplay)
{
  const SFramePlacement run[] = {{&sprite, 0, 0}, {&sprite, 14, 0}};
  recorder.Reset();
  recorder.DrawFrames(run, 2, &TransparentMaskBlitter());
  CMemoryStream& stream = recorder.GetStream();
  CMemoryStream shortened;
  // EndRecording was not called, so the run is the last thing in the stream and dropping one byte
  // cuts into its second placement. The check below expects that not even the complete first
  // placement is drawn.
  shortened.Write(stream.GetData(), static_cast<std::uint32_t>(stream.GetSize()) - 1);
  stream.CopyFrom(shortened);
  recorder.Replay();
  CFrame untouched;
  untouched.Create(32, 24, 16);
  Fill16(untouched, 0x0841);
  EXPECT_TRUE(SamePixels(untouched, target));
}

TEST_F(RecordingFixture, RemapRunIsOneRecordReplayedAsRemapsOneByOne)
{
  CPaletteValue plusThree;
  plusThree.SetKind(PaletteKindRemap);
  for (int i = 0; i < 256; ++i) {
    plusThree.GetData()[i] = static_cast<std::uint8_t>(i + 3);
  }
  // The two edges overlap at (1, 1) alone. That pixel goes from 5 to 8 to 11, the rest of each
  // edge ends at 8, and (2, 2) lies on neither.
  const SRectRemap edges[] = {{CRect(1, 1, 9, 2), &plusThree}, {CRect(1, 1, 2, 6), &plusThree}};
  CFrame shaded;
  shaded.Create(12, 8, 8);
  shaded.FillBytes(5);
  recorder.SetFrame(&shaded);
  recorder.Reset();
  recorder.RemapRects(edges, 2);
  EXPECT_EQ(recorder.GetDrawnArea(), CRect(1, 1, 9, 6));
  recorder.EndRecording();
  EXPECT_EQ(shaded.GetPixelAddress(1, 1)[0], 5) << "nothing remapped while recording";
  recorder.Replay();
  EXPECT_EQ(shaded.GetPixelAddress(1, 1)[0], 11) << "the corner, remapped by both";
  EXPECT_EQ(shaded.GetPixelAddress(8, 1)[0], 8);
  EXPECT_EQ(shaded.GetPixelAddress(1, 5)[0], 8);
  EXPECT_EQ(shaded.GetPixelAddress(2, 2)[0], 5);
  // shaded is a local and ends before the fixture's recorder does, so the recorder must not keep
  // pointing at it.
  recorder.SetFrame(&target);
}

// The toolkit records every tracked window in every frame.
TEST_F(RecordingFixture, ResetEmptiesTheRecordingButKeepsItsBuffer)
{
  const std::vector<std::uint8_t> first = Record(0, kColorWhite);
  // Kept for its address alone: a second recording of the same length has to land in the same
  // memory.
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
  // Four values of four bytes each.
  EXPECT_EQ(state.GetSize(), 16); // alpha, level, parameter, minimum brightness
  recorder.Replay();
  EXPECT_EQ(effect.GetLevel(), 0.0f);
}

TEST_F(RecordingFixture, ClearActsAtOnceAndLeavesNoRecord)
{
  recorder.Reset();
  recorder.Clear();
  // The pixel is already zero without a replay, so the call went straight to the target, and the
  // stream stays empty.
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
  // 0xF800 is full red in a 16-bit pixel. If the alpha of 100 counted, the background would show
  // through.
  EXPECT_EQ(Get16(target, 1, 1), 0xF800);
}

} // namespace
