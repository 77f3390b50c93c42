#pragma once
// A sound device on the capture output in a fresh current folder, with
// samples made from PCM WAV files written by the test and deleted through
// the device when the test ends.

#include "core/FastMath.h"
#include "core/FileSearch.h"
#include "kit/core/FileTestSupport.h"
#include "platform/AudioMixer.h"
#include "platform/CaptureAudio.h"
#include "sound/DirectSoundDevice.h"
#include "sound/DirectSoundSample.h"
#include "sound/MusicPlayer.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CSoundTest : public CFileTest
{
protected:
  static constexpr std::int16_t kLevel = 10000;

  void SetUp() override
  {
    CFileTest::SetUp();
    InitMathTables(); // software panning turns by the table cosine, as after start-up
    SetAudioBackEnd(BackEnd());
    m_started = Device().Init();
  }

  void TearDown() override
  {
    for (CSoundSample* sample : m_samples) {
      Device().DeleteSample(sample);
    }
    m_samples.clear();
    Device().Shutdown();
    CFileTest::TearDown();
  }

  virtual const char* BackEnd() const { return "capture"; }

  static CDirectSoundDevice& Device() { return GetDirectSoundDevice(); }
  CCaptureAudio& Output() { return *static_cast<CCaptureAudio*>(Device().GetOutput()); }
  CAudioMixer& Mixer() { return *Device().GetMixer(); }

  // A PCM WAV of frames frames, every channel at the level (a constant, so
  // that levels read anywhere in the output).
  static void WriteWav(const std::string& path, int channels, int bits, int rate, int frames, int level = kLevel)
  {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames * channels; ++i) {
      if (bits == 8) {
        data.push_back(static_cast<std::uint8_t>(128 + level / 256));
      } else {
        data.push_back(static_cast<std::uint8_t>(level & 0xFF));
        data.push_back(static_cast<std::uint8_t>((level >> 8) & 0xFF));
      }
    }
    WriteFile(path, MakeWav(channels, bits, rate, data));
  }

  // A music player over short WAV tracks written under "Music/" (the decoder
  // goes by content, not extension); the caller owns it.
  static CMusicPlayer* MusicPlayerWithTracks(std::initializer_list<const char*> names)
  {
    for (const char* name : names) {
      WriteWav(std::string("Music/") + name, 1, 16, 22050, 11025);
    }
    CFileSearchSpec spec;
    spec.Set("Music/", "wav");
    spec.AddExtension("ogg");
    return new CMusicPlayer(spec);
  }

  static std::string MakeWav(int channels, int bits, int rate, const std::vector<std::uint8_t>& data)
  {
    const int blockAlign = channels * bits / 8;
    std::string wav = "RIFF" + Word(static_cast<std::uint32_t>(36 + data.size())) + "WAVE";
    wav += "fmt " + Word(16) + Half(1) + Half(channels) + Word(rate) + Word(rate * blockAlign) + Half(blockAlign) +
           Half(bits);
    wav += "data" + Word(static_cast<std::uint32_t>(data.size()));
    wav.append(data.begin(), data.end());
    return wav;
  }

  // A sample of the file, loaded now or deferred; deleted when the test ends.
  CDirectSoundSample* LoadSample(const char* name, bool looping = false, bool deferred = false)
  {
    auto* sample = NewSample();
    EXPECT_TRUE(sample->LoadFile(name, looping, deferred, 0)) << name;
    return sample;
  }

  CDirectSoundSample* NewSample()
  {
    auto* sample = static_cast<CDirectSoundSample*>(Device().CreateSample());
    m_samples.push_back(sample);
    return sample;
  }

  // The volume on the sample's voice: what the output plays it at.
  static int BufferVolume(const CDirectSoundSample* sample)
  {
    return sample->GetVoice() != nullptr ? sample->GetVoice()->GetVolume() : 1;
  }

  // Renders frames and gives the last frame's left and right samples.
  std::pair<int, int> RenderFrame(int frames = 64)
  {
    Output().ClearCaptured();
    Output().Render(frames);
    const auto& captured = Output().GetCaptured();
    return {captured[2 * (frames - 1)], captured[2 * (frames - 1) + 1]};
  }

  static double DecibelsBetween(double level, double reference) { return 20.0 * std::log10(level / reference); }

  bool m_started = false;

private:
  static std::string Word(std::uint32_t value)
  {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
      bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
  }
  static std::string Half(int value) { return Word(static_cast<std::uint32_t>(value)).substr(0, 2); }

  std::vector<CSoundSample*> m_samples;
};
