#pragma once
// CDialogWindow: the game's dialog window. It shows one line at a time: the
// text, the speaker's portrait (an entry of the character icon table) and the
// line's voice-over, and hides itself once the text is shown, the voice-over
// has ended and its display time ("Info Time") has run out. While a modal
// screen locks the controls, its voice is paused and its countdown halts.
//
// A first version: the line's text, portrait and display time live in the
// window (the live game state takes them over with the missions subsystem),
// the text counts as shown at once (the slowly typed text comes later), and
// the window draws nothing yet (its face image, font and layout from the
// custom rules come with the front end's in-game interface).

#include "ui/JWindow.h"

#include <memory>
#include <string>

class CVoiceOverPlayer;

class CDialogWindow : public CJWindow
{
public:
  // The display time a dialog line adds, and an info text.
  static constexpr float kDialogLineTime = 0.25f;
  static constexpr float kInfoTextTime = 2.5f;

  // Hidden until it has something to show.
  CDialogWindow();
  ~CDialogWindow() override;

  // The line's text and portrait, its voice-over (PlayLine), the dialog-line
  // time added, and the window shown.
  void ShowLine(const char* text, int portrait, const char* voicePath);
  // Replaces the voice-over: with "Play Voiceovers" on, the file at the path
  // plays and the display time becomes 0 (the voice then holds the window);
  // with it off, the display time becomes the file's length, so the line
  // stays as long as it would have been spoken. An empty path plays nothing;
  // a file that does not open leaves the time as it was.
  void PlayLine(const char* path);
  void AddInfoTime(float seconds);
  // The window hides at its next update.
  void ClearInfoTime();
  float GetInfoTime() const { return m_infoTime; }
  const std::string& GetText() const { return m_text; }
  int GetPortrait() const { return m_portrait; }
  bool IsVoicePlaying() const;
  // The text is shown at once in this version.
  bool IsTextComplete() const { return true; }

  // Counts the display time down and hides the window when the line is over.
  void Update(float seconds) override;
  // Hiding stops the voice-over and drops it; showing starts it again.
  void Show(bool visible, bool raise = false) override;

  // Tests: every line hides at the next update (no voice-over, no time).
  void SetHideAtOnce(bool on) { m_hideAtOnce = on; }
  // Tests: how many lines were shown.
  int GetShownLineCount() const { return m_shownLines; }

private:
  std::unique_ptr<CVoiceOverPlayer> m_voice;
  std::string m_text;
  int m_portrait = 0;
  float m_infoTime = 0.0f;
  bool m_voicePaused = false;
  bool m_hideAtOnce = false;
  int m_shownLines = 0;
};
