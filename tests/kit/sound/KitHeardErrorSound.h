#pragma once
// "Error.wav" heard through the capture sound back end, for tests whose
// fixture is no sound test: made inside the test's fresh folder, it writes a
// short constant tone as "Sounds/Error.wav", loads it into the game sound
// bank and starts the device; HeardErrors tells how many of those tones the
// mix played since the last look. The bank and the device are emptied when
// it ends.

#include "kit/sound/SoundTestSupport.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

class CKitHeardErrorSound
{
public:
  CKitHeardErrorSound()
  {
    SetAudioBackEnd("capture");
    EXPECT_TRUE(Device().Init());
    CWavWriter::WriteWav("Sounds/Error.wav", 1, 16, CCaptureAudio::kDefaultRate, kToneFrames, kErrorLevel);
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    // One tone as the bank plays it sets the unit of the counting.
    GetSoundBank().PlaySound("Error.wav");
    m_unit = static_cast<double>(LastRenderedLevel());
    EXPECT_GT(m_unit, 0.0) << "the error tone is heard";
    RunOut();
  }
  CKitHeardErrorSound(const CKitHeardErrorSound&) = delete;
  CKitHeardErrorSound& operator=(const CKitHeardErrorSound&) = delete;
  ~CKitHeardErrorSound()
  {
    GetSoundBank().Clear();
    Device().Shutdown();
  }

  // The error tones sounding together now; they then run out. A sound
  // plays at most twice within one update step of the device.
  int HeardErrors()
  {
    const int heard = m_unit > 0.0 ? static_cast<int>(std::lround(LastRenderedLevel() / m_unit)) : 0;
    RunOut();
    return heard;
  }

private:
  static constexpr int kErrorLevel = 1000;
  // Long enough to outlast one look, short enough to end before the next.
  static constexpr int kToneFrames = 256;
  static constexpr int kLookFrames = 64;

  // The sound test's WAV writer, without its fixture.
  struct CWavWriter : CSoundTest {
    using CSoundTest::WriteWav;
  };

  static CDirectSoundDevice& Device() { return GetDirectSoundDevice(); }
  static CCaptureAudio& Output() { return *static_cast<CCaptureAudio*>(Device().GetOutput()); }

  static int LastRenderedLevel()
  {
    Output().ClearCaptured();
    Output().Render(kLookFrames);
    return Output().GetCaptured()[2 * (kLookFrames - 1)];
  }
  static void RunOut() { Output().Render(2 * kToneFrames); }

  double m_unit = 0.0;
};
