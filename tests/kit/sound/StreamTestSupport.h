#pragma once
// Streamed sounds on the capture output with the manual stream timer: the
// test moves the ring's play cursor itself and runs the refill directly.

#include "kit/sound/SoundTestSupport.h"
#include "platform/AudioVoice.h"
#include "platform/ManualStreamTimer.h"
#include "sound/StreamState.h"
#include "sound/StreamedSoundPlayer.h"

#include <gtest/gtest.h>

#include <string>

class CStreamTest : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    SetStreamTimerBackEnd("manual");
  }

  void TearDown() override
  {
    SetStreamTimerBackEnd("thread");
    CSoundTest::TearDown();
  }

  // A mono 22050 Hz 16-bit Ogg Vorbis file made by sox and oggenc.
  static void MakeOgg(const std::string& file, const std::string& seconds, const std::string& tone = "sine 440")
  {
    ASSERT_TRUE(Run("sox -n -r 22050 -c 1 -b 16 ogg-source.wav synth " + seconds + " " + tone)) << file;
    ASSERT_TRUE(Run("oggenc -Q -q 2 -o '" + file + "' ogg-source.wav")) << file;
  }

  // oggdec's raw 16-bit little-endian decoding.
  static std::string Oggdec(const std::string& name) { return Capture("oggdec -Q -R -o - '" + name + "'"); }

  static CAudioVoice& Ring(const CStreamedSoundPlayer& player) { return *player.GetStreamState()->buffer; }

  static std::uint32_t PlayCursor(const CStreamedSoundPlayer& player)
  {
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    Ring(player).GetCursors(play, write);
    return play;
  }

  // The ring's bytes from offset on, wrapping, as the output would play them.
  static std::string RingBytes(const CStreamedSoundPlayer& player, std::uint32_t offset, std::uint32_t count)
  {
    std::uint8_t* first = nullptr;
    std::uint8_t* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    if (count == 0 || !Ring(player).Lock(offset, count, first, firstBytes, second, secondBytes)) {
      return std::string();
    }
    std::string bytes(reinterpret_cast<const char*>(first), firstBytes);
    if (second != nullptr) {
      bytes.append(reinterpret_cast<const char*>(second), secondBytes);
    }
    return bytes;
  }

  // "Plays" the ring up to the offset: returns the bytes the play cursor
  // passes, moves it there and runs one refill.
  static std::string PlayTo(CStreamedSoundPlayer& player, std::uint32_t offset)
  {
    const std::uint32_t from = PlayCursor(player);
    const std::uint32_t ring = CStreamedSoundPlayer::kRingBytes;
    const std::string passed = RingBytes(player, from, (offset + ring - from) % ring);
    Ring(player).SetPlayCursor(offset);
    CStreamedSoundPlayer::Refill(player.GetStreamState());
    return passed;
  }
};
