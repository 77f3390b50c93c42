#pragma once
// The toolkit's test bed with the interface sounds on the capture output:
// "UI/Button Action.wav", "UI/Button Switch.wav" and "Error.wav" are short
// constant tones of levels 5000, 1000 and 100 in the game sound bank. Heard
// counts the play requests since the last look and checks that one rendered
// frame of the mix holds each of them (a sound plays at most twice within
// one update step of the sound device, so more requests sound as two).

#include "core/KeyboardState.h"
#include "kit/sound/SoundTestSupport.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"
#include "sound/SoundBank.h"
#include "ui/JWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

struct SHeardSounds {
  int action = 0;
  int switches = 0;
  int errors = 0;
  bool operator==(const SHeardSounds&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SHeardSounds& heard)
{
  return out << "{action " << heard.action << ", switch " << heard.switches << ", error " << heard.errors << "}";
}

class CUiSoundTest : public CSoundTest
{
protected:
  static constexpr int kActionLevel = 5000;
  static constexpr int kSwitchLevel = 1000;
  static constexpr int kErrorLevel = 100;
  // Long enough to outlast one look, short enough to end before the next.
  static constexpr int kToneFrames = 256;

  void SetUp() override
  {
    CSoundTest::SetUp();
    WriteWav("Sounds/UI/Button Action.wav", 1, 16, CCaptureAudio::kDefaultRate, kToneFrames, kActionLevel);
    WriteWav("Sounds/UI/Button Switch.wav", 1, 16, CCaptureAudio::kDefaultRate, kToneFrames, kSwitchLevel);
    WriteWav("Sounds/Error.wav", 1, 16, CCaptureAudio::kDefaultRate, kToneFrames, kErrorLevel);
    WriteWav("Reference.wav", 1, 16, CCaptureAudio::kDefaultRate, kToneFrames, kActionLevel);
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    Requests() = SHeardSounds{};
    CSoundBank::SetPlayObserver(&CountRequest);
    // What a centred tone of the action's level gives on the output.
    LoadSample("Reference.wav")->Play(0);
    m_unit = static_cast<double>(RenderFrame().first) / kActionLevel;
    Output().Render(2 * kToneFrames);
    m_root = std::make_unique<CJScreenWindow>(&m_bed.Frame(), &m_font);
  }

  void TearDown() override
  {
    m_root.reset();
    CSoundBank::SetPlayObserver(nullptr);
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  // The play requests since the last look, each one heard in the mix; the tones then run out.
  SHeardSounds Heard()
  {
    const SHeardSounds mixed = MixSinceLastLook();
    const SHeardSounds requested = std::exchange(Requests(), SHeardSounds{});
    const SHeardSounds audible{std::min(requested.action, 2), std::min(requested.switches, 2),
                               std::min(requested.errors, 2)};
    EXPECT_EQ(mixed, audible) << "what the mix played";
    return requested;
  }

  // What the mix played since the last look, for sounds played by their
  // bank index (no name request to count); the tones then run out.
  SHeardSounds Mixed()
  {
    const SHeardSounds mixed = MixSinceLastLook();
    Requests() = SHeardSounds{};
    return mixed;
  }

  // Adds the window at the rect to the parent (the root when null) without growing it.
  template <typename TWindow> TWindow* Place(TWindow* window, const CRect& rect, CJWindow* parent = nullptr)
  {
    window->SetRect(rect);
    (parent != nullptr ? parent : m_root.get())
        ->AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  // One update step of the root: the input queued since the last one is routed.
  void Step() { m_root->Update(0.0f); }
  // Button messages carry no position: the pointer moves there first.
  void Click(int x, int y)
  {
    m_bed.MoveMouse(x, y);
    Step();
    m_bed.ButtonDown(0, x, y);
    Step();
    m_bed.ButtonUp(0, x, y);
    Step();
  }
  void Type(unsigned character)
  {
    m_bed.Type(character);
    Step();
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  std::unique_ptr<CJScreenWindow> m_root;

private:
  // One rendered frame of the mix told apart by the tones' levels.
  SHeardSounds MixSinceLastLook()
  {
    const double total = RenderFrame().first / m_unit;
    Output().Render(2 * kToneFrames);
    int level = static_cast<int>(std::lround(total / kErrorLevel)) * kErrorLevel;
    SHeardSounds mixed;
    mixed.action = level / kActionLevel;
    level -= mixed.action * kActionLevel;
    mixed.switches = level / kSwitchLevel;
    level -= mixed.switches * kSwitchLevel;
    mixed.errors = level / kErrorLevel;
    return mixed;
  }

  static SHeardSounds& Requests()
  {
    static SHeardSounds requests;
    return requests;
  }
  static void CountRequest(const char* name)
  {
    SHeardSounds& requests = Requests();
    if (std::strcmp(name, "UI/Button Action.wav") == 0) {
      ++requests.action;
    } else if (std::strcmp(name, "UI/Button Switch.wav") == 0) {
      ++requests.switches;
    } else if (std::strcmp(name, "Error.wav") == 0) {
      ++requests.errors;
    }
  }

  double m_unit = 1.0;
};
