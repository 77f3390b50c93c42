#pragma once
// CSpokenLine: the line a briefing or debriefing shows now: its text typed
// out at the layout's speed, the speaker's portrait and the line's
// voice-over, with the time the voice has been silent. The voice-over is the
// level sound bank's entry "<line name>.wav" (never a path joined from the
// text), played only while "Play Voiceovers" is on.

#include "ui/SlowText.h"

#include <memory>

class CFont;
class CFrame;
class CFrameInterface;
class CVoiceOverPlayer;

class CSpokenLine
{
public:
  // Repeated four times in place of a line without text, so that a layout
  // can be judged before the script is written.
  static constexpr const char* kSampleText = "abcde fghij klmno pqrst uvwxyz ABCDE FGHIJ KLMNO PQRST UVWXYZ ";

  CSpokenLine();
  ~CSpokenLine();
  CSpokenLine(const CSpokenLine&) = delete;
  CSpokenLine& operator=(const CSpokenLine&) = delete;

  // The line of the dialog script (loaded on first use) typed out anew at the
  // speed; the previous voice-over stops first. Indices that name no loaded
  // line (they may come from a damaged mission) show the sample text.
  void Show(int script, int line, CFrame* portrait, float charactersPerSecond);
  // Pumps the voice-over and counts its silence; types on when asked.
  void Update(float seconds, bool typeText);
  // Stops the voice-over (its stream ended) and drops it.
  void StopVoice();
  // Starts the voice-over again from its beginning.
  void RestartVoice();

  CSlowText& GetText() { return m_text; }
  const CSlowText& GetText() const { return m_text; }
  CFrame* GetPortrait() const { return m_portrait; }
  bool HasVoice() const { return m_voice != nullptr; }
  bool IsVoicePlaying() const;
  // No voice-over, or one silent for more than the seconds.
  bool IsSilentLongerThan(float seconds) const;

  // The "Options" key "Play Voiceovers" (default on).
  static bool AreVoiceOversOn();
  // The entry of the character portrait table; none for 0 or a bad index.
  static CFrame* FindPortrait(int index);

private:
  CSlowText m_text;
  std::unique_ptr<CVoiceOverPlayer> m_voice;
  CFrame* m_portrait = nullptr;
  float m_secondsSilent = 0.0f;
};

// Where and how a spoken line is drawn. The lines beside the picture (the
// portrait background, else the portrait alone) are indented past it by 2
// pixels: as many as fit its height, plus one.
struct SSpokenLineLayout {
  int x = 0;
  int y = 0;
  int width = 0;
  int spacing = 0;
  CFont* font = nullptr;
  CFrame* background = nullptr;
  // The background's opacity (the portrait is drawn opaque).
  float backgroundAlpha = 1.0f;
};

// The background at the corner, the portrait centred on it, then the
// visible text word-wrapped.
void DrawSpokenLine(CFrameInterface* target, const CSpokenLine& line, const SSpokenLineLayout& layout);
