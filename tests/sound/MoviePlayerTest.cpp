/*
 * Plays generated movies through the shared movie player and through CMovieFrame, and compares the
 * decoded pixels, frame counters, sound tracks and entry indexes with known values. A test writes
 * a movie file, opens it for an index, and passes that index to the later calls; DecodeTo writes
 * one picture into the caller's buffer and moves the frame counter on. Expected pictures come from
 * a separate decode of the same file by command, laid out frame after frame. Settings such as
 * screen size, sound back end and disabled sound are made before the Open they are meant to
 * affect.
 */
#include "kit/sound/MovieTestSupport.h"

#include "core/ApplicationSound.h"
#include "core/ArchiveTree.h"
#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "platform/AudioVoice.h"
#include "sound/DirectSoundDevice.h"
#include "sound/MovieFrame.h"
#include "sound/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class MoviePlayer : public CMovieTest
{
protected:
  // The player is one shared object, so indexes and settings made through it are also seen by a
  // CMovieFrame in the same test.
  CMoviePlayer& Player() { return GetMoviePlayer(); }

  // Writes the pattern movie and opens it in one go; the result is the entry index, so callers
  // assert that it is not negative before using it.
  int OpenPattern(int mode = CMoviePlayer::kDecodeToPixels)
  {
    MakeMovie("Movies/Pattern.bik");
    return Player().Open("Movies/Pattern.bik", mode, 0);
  }
};

// The fixed 10.0 frames per second is what gives the 100 ms frame interval that the timing test
// relies on. An index of -1 must give false instead of reading an entry.
TEST_F(MoviePlayer, SummaryComesFromTheFile)
{
  const int index = OpenPattern();
  ASSERT_GE(index, 0);
  SMovieSummary summary;
  ASSERT_TRUE(Player().GetSummary(index, summary));
  EXPECT_EQ(summary.width, kWidth);
  EXPECT_EQ(summary.height, kHeight);
  EXPECT_EQ(summary.frameCount, kFrames);
  EXPECT_DOUBLE_EQ(summary.frameRate, 10.0);
  EXPECT_FALSE(Player().GetSummary(-1, summary));
}

TEST_F(MoviePlayer, TheFirstFrameIsDueAtOnceTheNextAtTheFrameRate)
{
  const int index = OpenPattern();
  ASSERT_GE(index, 0);
  EXPECT_TRUE(Player().IsFrameDue(index));
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  // The row pitch is given in bytes, so a 16-bit picture needs kWidth * 2. This decode takes the
  // first frame, and the next due time counts from it.
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  EXPECT_FALSE(Player().IsFrameDue(index)) << "the second frame falls due 100 ms after the first";
  EXPECT_FALSE(Player().IsFrameDue(-1));
}

TEST_F(MoviePlayer, FramesEqualWhatTheFfmpegCommandDecodes)
{
  struct SCase {
    int bits;
    const char* pixelFormat;
    int bytesPerPixel;
  };
  // Each case pairs a depth with the pixel format whose bytes lie the same way in memory, so the
  // pictures can be compared without conversion.
  const SCase cases[] = {{16, "rgb565le", 2}, {24, "bgr24", 3}, {32, "bgra", 4}};
  MakeMovie("Movies/Pattern.bik");
  for (const SCase& c : cases) {
    const std::string expected = DecodeWithCommand("Movies/Pattern.bik", c.pixelFormat);
    const std::size_t frameBytes = static_cast<std::size_t>(kWidth) * kHeight * c.bytesPerPixel;
    // The size is asserted first because the memcmp below steps through the string by frame offset
    // and would read past its end if frames were missing.
    ASSERT_EQ(expected.size(), frameBytes * kFrames) << c.pixelFormat;
    const int index = Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0);
    ASSERT_GE(index, 0);
    std::vector<std::uint8_t> pixels(frameBytes);
    for (int frame = 0; frame < kFrames; ++frame) {
      Player().DecodeTo(index, pixels.data(), kWidth * c.bytesPerPixel, kHeight, 0, 0, c.bits);
      EXPECT_EQ(std::memcmp(pixels.data(), expected.data() + frame * frameBytes, frameBytes), 0)
          << c.pixelFormat << " frame " << frame;
    }
    // The counter has reached the frame count after kFrames decodes, and that is what makes the
    // movie done. Closing it here gives the entry back before the next depth opens the same file.
    EXPECT_TRUE(Player().IsDone(index));
    Player().Close(index);
  }
}

TEST_F(MoviePlayer, EightBitsMapThroughThePaletteLookup)
{
  // A palette of greys and pure colours, so that the pattern maps to many indexes.
  CPaletteValue palette;
  palette.SetKind(1);
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    // Entries cycle through a grey and three single-channel ramps. Entry 4 has kind 0 and gets 4
    // in all three channels, while entry 6 has kind 2 and gets 0, 6, 0.
    const int kind = i % 4;
    palette.SetEntry(i, kind == 0 || kind == 1 ? level : 0, kind == 0 || kind == 2 ? level : 0,
                     kind == 0 || kind == 3 ? level : 0);
  }
  // The inverse table must be built from this palette before the decode, since the check below
  // looks up its expected indexes in the same table.
  BuildInverseColorTable(palette, 1, nullptr);
  MakeMovie("Movies/Pattern.bik");
  const std::string rgb = DecodeWithCommand("Movies/Pattern.bik", "bgr24");
  const int index = Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0);
  ASSERT_GE(index, 0);
  std::vector<std::uint8_t> pixels(kWidth * kHeight);
  Player().DecodeTo(index, pixels.data(), kWidth, kHeight, 0, 0, 8);
  const std::uint8_t* inverse = GetInverseColorTable().GetData();
  const SChannelPackingTables& packing = GetChannelPackingTables();
  int mismatches = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // The reference holds blue, green, red in that order, so red is byte 2. The three packed parts
    // add up to one position in the inverse table, which yields the palette index expected for
    // that pixel.
    const auto* bgr = reinterpret_cast<const std::uint8_t*>(rgb.data()) + i * 3;
    mismatches += pixels[i] != inverse[packing.red555[bgr[2]] + packing.green555[bgr[1]] + packing.blue5[bgr[0]]];
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(Player().GetCurrentFrame(index), 1);
}

TEST_F(MoviePlayer, OtherDepthsDecodeNothing)
{
  const int index = OpenPattern();
  ASSERT_GE(index, 0);
  // The buffer is filled with a marker value so that a write shows up. A depth of 12 must leave
  // both the buffer and the frame counter as they were.
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2, 0xAB);
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 12);
  EXPECT_EQ(Player().GetCurrentFrame(index), 0);
  EXPECT_EQ(pixels[0], 0xAB);
}

TEST_F(MoviePlayer, GermanMarkerChoosesTheSecondTrackForTheListedMovies)
{
  struct SCase {
    const char* name;
    bool german;
    int track;
  };
  // The marker alone is not enough: Other.bik stays on track 0 with it. The odd casing in the
  // third case shows that listed names match whatever their case.
  const SCase cases[] = {{"Movies/Intro.bik", false, 0},
                         {"Movies/Other.bik", false, 0},
                         {"movies/intro.BIK", true, 1},
                         {"Movies/EndGame.bik", true, 1},
                         {"Movies/Mission 01/Mission 01 Final.bik", true, 1},
                         {"Movies/Other.bik", true, 0}};
  MakeMovie("Movies/Intro.bik");
  for (const char* copy :
       {"movies/intro.BIK", "Movies/EndGame.bik", "Movies/Mission 01/Mission 01 Final.bik", "Movies/Other.bik"}) {
    // copy_file does not create folders, so the parent of each copy has to exist first.
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    std::filesystem::copy_file("Movies/Intro.bik", copy, std::filesystem::copy_options::overwrite_existing);
  }
  for (const SCase& c : cases) {
    if (c.german) {
      // The marker counts by being there, so an empty file will do. It is written or removed
      // before Open because the track is chosen while opening; removing a file that does not exist
      // is no error.
      WriteFile("German Speech.RED", "");
    } else {
      std::filesystem::remove("German Speech.RED");
    }
    const int index = Player().Open(c.name, CMoviePlayer::kDecodeToPixels, 0);
    ASSERT_GE(index, 0) << c.name;
    EXPECT_EQ(Player().GetSoundTrack(index), c.track) << c.name << (c.german ? " german" : "");
    Player().Close(index);
  }
}

TEST_F(MoviePlayer, WithoutSoundMoviesOpenWithTrackMinusOne)
{
  MakeMovie("Movies/Intro.bik");
  WriteFile("German.RED", "");
  // Sound is switched off before Open, and -1 then stands for no track even though a marker file
  // is present.
  Player().DisableSound();
  const int index = Player().Open("Movies/Intro.bik", CMoviePlayer::kDecodeToPixels, 0);
  ASSERT_GE(index, 0);
  EXPECT_EQ(Player().GetSoundTrack(index), -1);
}

TEST_F(MoviePlayer, ScreenMoviesAreCentred)
{
  // The screen size has to be known when the movie opens. The offsets are half of what is left
  // over: (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120.
  Player().SetScreen(640, 480, nullptr);
  const int index = OpenPattern(CMoviePlayer::kCentredOnScreen);
  ASSERT_GE(index, 0);
  int x = 0;
  int y = 0;
  Player().GetPosition(index, x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 120);
}

// Indexes are handed out from 0, and a freed one is taken again before the list grows: after 0 and
// 1, closing 0 makes the third Open return 0 and the count stays 2. Closing or seeking index -1
// must do nothing.
TEST_F(MoviePlayer, AClosedEntryIsReused)
{
  const int first = OpenPattern();
  EXPECT_EQ(first, 0);
  const int second = Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0);
  EXPECT_EQ(second, 1);
  Player().Close(first);
  EXPECT_EQ(Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0), 0);
  EXPECT_EQ(Player().GetEntryCount(), 2);
  Player().Close(-1);
  Player().GotoFrame(-1, 3);
}

TEST_F(MoviePlayer, CurrentFrameWrapsToOneAfterTheLast)
{
  const int index = OpenPattern();
  ASSERT_GE(index, 0);
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  std::vector<std::uint8_t> first;
  // One decode more than there are frames: the counter runs from 1 to kFrames and then returns to
  // 1, not 0, because the first frame has just been decoded again.
  for (int frame = 1; frame <= kFrames + 1; ++frame) {
    Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
    if (frame == 1) {
      first = pixels;
    }
  }
  EXPECT_EQ(Player().GetCurrentFrame(index), 1);
  EXPECT_EQ(pixels, first) << "after the last frame the movie goes on with its first";
}

TEST_F(MoviePlayer, GotoFrameShowsThatFrameNext)
{
  MakeMovie("Movies/Pattern.bik");
  const std::string expected = DecodeWithCommand("Movies/Pattern.bik", "rgb565le");
  const int index = Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0);
  ASSERT_GE(index, 0);
  const std::size_t frameBytes = kWidth * kHeight * 2;
  std::vector<std::uint8_t> pixels(frameBytes);
  // Frames are numbered from 1, while the reference is indexed from 0, so frame 5 starts at 4 *
  // frameBytes. The counter shows 5 even before the decode. Rewind sets it to 0, the state after
  // opening, and the next decode gives the first frame.
  Player().GotoFrame(index, 5);
  EXPECT_EQ(Player().GetCurrentFrame(index), 5);
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  EXPECT_EQ(std::memcmp(pixels.data(), expected.data() + 4 * frameBytes, frameBytes), 0);
  Player().GotoFrame(index, 99);
  EXPECT_EQ(Player().GetCurrentFrame(index), kFrames) << "limited to the frame count";
  Player().Rewind(index);
  EXPECT_EQ(Player().GetCurrentFrame(index), 0);
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  EXPECT_EQ(std::memcmp(pixels.data(), expected.data(), frameBytes), 0);
}

TEST_F(MoviePlayer, AMovieInAStoredArchivePlaysAsOnDisk)
{
  MakeMovie("src/Movies/Packed.bik");
  const std::string expected = DecodeWithCommand("src/Movies/Packed.bik", "rgb565le");
  // Zipping from inside src makes the entry names start with Movies/, as the player asks for them.
  // Option -0 stores the data uncompressed, and src is deleted so that the movie can be found only
  // in the archive.
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Data.ZIP Movies && cd .. && rm -r src"));
  MountArchives("Data", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  const int index = Player().Open("Movies/Packed.bik", CMoviePlayer::kDecodeToPixels, 0);
  ASSERT_GE(index, 0);
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  EXPECT_EQ(std::memcmp(pixels.data(), expected.data(), pixels.size()), 0);
  // The movie is closed before the archive it is read from is unmounted.
  Player().CloseAll();
  UnmountArchives();
}

TEST_F(MoviePlayer, WhatCannotBePlayedOpensAsMinusOne)
{
  WriteFile("Movies/Damaged.bik", std::string(5000, '\x5A'));
  MakeMovie("Movies/Huge.bik", false, 1, "4104x16");
  MakeMovie("Movies/Pattern.bik");
  EXPECT_EQ(Player().Open(nullptr, CMoviePlayer::kDecodeToPixels, 0), -1) << "there is no library logo movie";
  EXPECT_EQ(Player().Open("Movies/Missing.bik", CMoviePlayer::kDecodeToPixels, 0), -1);
  EXPECT_EQ(Player().Open("Movies/Damaged.bik", CMoviePlayer::kDecodeToPixels, 0), -1);
  EXPECT_EQ(Player().Open("Movies/Huge.bik", CMoviePlayer::kDecodeToPixels, 0), -1) << "wider than 4096";
  // This comes last because the changed back end refuses even an intact movie, which would hide
  // the reasons the earlier cases fail.
  SetMovieBackEnd("null");
  EXPECT_EQ(Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0), -1);
}

TEST_F(MoviePlayer, ATruncatedMovieStillDecodesSafely)
{
  MakeMovie("Movies/Pattern.bik");
  const std::string whole = ReadFile("Movies/Pattern.bik");
  WriteFile("Movies/Cut.bik", whole.substr(0, whole.size() * 2 / 3));
  const int index = Player().Open("Movies/Cut.bik", CMoviePlayer::kDecodeToPixels, 0);
  if (index < 0) {
    return; // refusing it is as sound as playing what is there
  }
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  // Twice the frame count runs past the cut and past the nominal end. The pixels are not compared;
  // the test asks that the calls return.
  for (int frame = 0; frame < 2 * kFrames; ++frame) {
    Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  }
  SUCCEED();
}

TEST_F(MoviePlayer, TheSoundTrackPlaysFromTheFirstFrame)
{
  // The back end is selected before Init, and the device must be up before Open for the movie to
  // get a voice.
  SetAudioBackEnd("capture");
  ASSERT_TRUE(GetDirectSoundDevice().Init());
  MakeMovie("Movies/Pattern.bik");
  MakeMovie("Movies/Silent.bik", false);
  const int index = Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0);
  ASSERT_GE(index, 0);
  const CAudioVoice* voice = Player().GetSoundVoice(index);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->GetFormat(), (SAudioFormat{1, 16, 22050}));
  // One second of mono 16-bit sound at 22050 Hz takes 22050 * 2 = 44100 bytes.
  EXPECT_EQ(voice->GetSize(), 22050u * 2) << "the one-second tone, whole";
  EXPECT_FALSE(voice->IsPlaying());
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  // Opening leaves the voice silent; decoding the first frame starts it, so picture and sound
  // begin together.
  Player().DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
  EXPECT_TRUE(voice->IsPlaying());
  Player().Pause(index, true);
  EXPECT_FALSE(voice->IsPlaying());
  Player().Pause(index, false);
  EXPECT_TRUE(voice->IsPlaying());
  // A movie without sound has no voice, and neither has one opened after DisableSound, though the
  // same file had one above.
  EXPECT_EQ(Player().GetSoundVoice(Player().Open("Movies/Silent.bik", CMoviePlayer::kDecodeToPixels, 0)), nullptr);
  Player().DisableSound();
  EXPECT_EQ(Player().GetSoundVoice(Player().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0)), nullptr);
  // The movies are closed while the device still exists; the voice pointer must not be used after
  // this.
  Player().CloseAll();
  GetDirectSoundDevice().Shutdown();
}

class MovieFrame : public CMovieTest
{
};

TEST_F(MovieFrame, ALoopingFrameNeverFinishes)
{
  MakeMovie("Movies/Pattern.bik");
  CMovieFrame frame;
  frame.SetLooping(true);
  ASSERT_TRUE(frame.Open("Movies/Pattern.bik"));
  EXPECT_EQ(frame.GetWidth(), kWidth);
  EXPECT_EQ(frame.GetHeight(), kHeight);
  EXPECT_EQ(frame.GetBitDepth(), 16);
  // The frame number runs 1 to kFrames and then 1, 2, 3, so the loop also covers the last frame,
  // where a movie that does not loop would be finished.
  for (int i = 0; i < kFrames + 3; ++i) {
    frame.GotoFrame(i % kFrames + 1);
    EXPECT_FALSE(frame.IsFinished());
  }
}

TEST_F(MovieFrame, AFrameThatDoesNotLoopStopsAtTheLastFrame)
{
  MakeMovie("Movies/Pattern.bik");
  const std::string expected = DecodeWithCommand("Movies/Pattern.bik", "rgb565le");
  CMovieFrame frame;
  ASSERT_TRUE(frame.Open("Movies/Pattern.bik"));
  // Frame n next, counted from 1: once it is decoded the counter reaches the
  // frame count and the movie is done.
  frame.GotoFrame(kFrames - 1);
  EXPECT_FALSE(frame.IsFinished());
  frame.Update();
  EXPECT_TRUE(frame.IsFinished());
  EXPECT_EQ(frame.GetCurrentFrame(), kFrames);
  const std::size_t frameBytes = kWidth * kHeight * 2;
  // The picture held is frame kFrames - 1, which lies at kFrames - 2 in the reference counted from
  // 0.
  EXPECT_EQ(std::memcmp(frame.GetPixelData(), expected.data() + (kFrames - 2) * frameBytes, frameBytes), 0);
  frame.Update();
  EXPECT_EQ(frame.GetCurrentFrame(), kFrames) << "nothing more is decoded";
  frame.Restart();
  EXPECT_EQ(frame.GetCurrentFrame(), 1);
  EXPECT_EQ(std::memcmp(frame.GetPixelData(), expected.data(), frameBytes), 0);
}

// A frame that has no movie, or whose Open failed, must still accept Update and report itself
// finished.
TEST_F(MovieFrame, WithoutMovieItIsFinished)
{
  CMovieFrame frame;
  EXPECT_TRUE(frame.IsFinished());
  EXPECT_EQ(frame.GetCurrentFrame(), 0);
  EXPECT_FALSE(frame.Open("Movies/Missing.bik"));
  frame.Update();
}

TEST_F(MovieFrame, OpeningAnotherMovieClosesTheFirst)
{
  MakeMovie("Movies/Pattern.bik");
  {
    CMovieFrame frame;
    ASSERT_TRUE(frame.Open("Movies/Pattern.bik"));
    ASSERT_TRUE(frame.Open("Movies/Pattern.bik"));
    // Index 1 shows that the second movie was opened while the first still held entry 0. The Open
    // after the block returns 0, so that first entry was given back and not leaked.
    EXPECT_EQ(frame.GetMovieIndex(), 1);
  }
  EXPECT_EQ(GetMoviePlayer().Open("Movies/Pattern.bik", CMoviePlayer::kDecodeToPixels, 0), 0);
}
} // namespace
