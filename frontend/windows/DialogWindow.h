#pragma once
// CDialogWindow: the game's dialog window. It shows the live state's info
// line ("Info String", typed out a few characters at a time) with the
// speaker's head icon ("Info Icon", an entry of the character icon table),
// plays the line's voice-over, and hides itself once the text is typed out,
// the voice has ended and the line's display time ("Info Time", also held by
// the live state) has run out. While a modal screen locks the controls, its
// voice is paused and its countdown halts; otherwise the countdown runs
// when the live state says dialog lines count down (in play, and through a
// scene's own pause).

#include "ui/JImageWindow.h"

#include <memory>
#include <string>

class CGameContext;
class COrvaneSaveData;
class CVoiceOverPlayer;

class CDialogWindow : public CJImageWindow
{
public:
  // The display time a dialog line adds, and an info text.
  static constexpr float kDialogLineTime = 0.25f;
  static constexpr float kInfoTextTime = 2.5f;

  // Hidden until it has something to show. It shows the line of that
  // game's live state (not owned); none means the running game's.
  explicit CDialogWindow(CJWindow* parent = nullptr, CGameContext* game = nullptr);
  ~CDialogWindow() override;

  // A dialog line whose text and icon the live state holds now: its voice
  // (PlayLine), the dialog-line time added, and the window shown.
  void ShowLine(const char* voicePath);
  // Replaces the voice-over: with "Play Voiceovers" on, the file at the path
  // plays and the display time becomes 0 (the voice then holds the window);
  // with it off, the display time becomes the file's length, so the line
  // stays as long as it would have been spoken. With it off, an empty path,
  // or a file that does not open, leaves the time as it was.
  void PlayLine(const char* path);
  void AddInfoTime(float seconds);
  // The window hides at its next update.
  void ClearInfoTime();
  float GetInfoTime() const;
  // The whole info text and its icon, as the live state holds them.
  std::string GetText() const;
  int GetPortrait() const;
  bool IsVoicePlaying() const;
  bool IsVoicePaused() const { return m_voicePaused; }
  bool IsTextComplete() const;

  // Pauses and resumes the voice with the control lock, and counts the
  // display time down once the line is typed and voiced, when the live state
  // says dialog lines count down; then hides.
  void Update(float seconds) override;
  // The face and children, the typed part of the text, the speaker's icon.
  void Draw(CFrameInterface* target) override;
  // Hiding stops the voice-over and drops it; showing lays the window out
  // again and starts the voice when it is not playing.
  void Show(bool visible, bool raise = false) override;
  // A left release inside the shown window jumps the view to the last event.
  bool MouseUp(int button, SUiPoint point) override;

  // Tests: every line hides at the next update (no voice-over, no time).
  void SetHideAtOnce(bool on) { m_hideAtOnce = on; }
  // Tests: how many lines were shown.
  int GetShownLineCount() const { return m_shownLines; }

private:
  COrvaneSaveData* LiveState() const;
  void FollowControlLock(bool locked);
  void DrawInfoText(CFrameInterface* target, const COrvaneSaveData& state);
  void DrawInfoIcon(CFrameInterface* target, const COrvaneSaveData& state);

  CGameContext* m_game;
  std::unique_ptr<CVoiceOverPlayer> m_voice;
  bool m_voicePaused = false;
  bool m_hideAtOnce = false;
  int m_shownLines = 0;
};
