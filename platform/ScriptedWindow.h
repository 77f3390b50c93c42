#pragma once
// A window whose input comes from an input script: a headless run that plays
// itself. The window is active from the start. Its steps are the stepped
// clock's, which the main loop moves on once a pass (every tick runs one
// step): a look for messages delivers those of the current step not yet
// delivered, each message once, however often the window is pumped within
// a step (the music's and the keyboard's pumps inside a tick find nothing
// new), so a replay repeats the recorded run exactly. A step after the
// script's last message the window asks to close, so a run never waits for
// input that cannot come. A wait (wait-file, wait-text) holds the script's
// steps, not the game's: two programs played side by side meet where a
// driver lets them, or where the screen shows that a state was reached. A
// report line (report-windows) calls the report handler, when one is set, at
// its step.

#include "platform/InputScript.h"
#include "platform/PlatformWindow.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

class CScriptedWindow : public CPlatformWindow
{
public:
  explicit CScriptedWindow(CInputScript script) : m_script(std::move(script)) {}

  bool Create(const std::string& title) override;
  void Destroy() override;
  bool PeekMessage(SWindowMessage& message) override;
  void PostCloseMessage() override;
  bool IsIconic() const override { return false; }
  bool IsForeground() const override { return true; }
  void SetCursorVisible(bool) override {}
  // The recording holds the pointer moves a warp caused, so a warp sends none.
  void WarpPointer(int, int) override {}
  void SetWindowedClientSize(int, int) override {}
  bool SetClipboardText(const std::string& text) override
  {
    m_clipboard = text;
    return true;
  }
  bool GetClipboardText(std::string& text) override
  {
    text = m_clipboard;
    return !m_clipboard.empty();
  }
  void* GetNativeHandle() const override { return nullptr; }

  // The step whose messages are being delivered, as of the last look: the
  // clock's steps so far, less those a wait held.
  std::int64_t GetStep() const { return m_step; }
  // Called with the script's step at each report line; the window's owner
  // knows what to report.
  using ReportHandler = std::function<void(std::int64_t step)>;
  void SetReportHandler(ReportHandler handler) { m_reportHandler = std::move(handler); }
  // The most steps a message came after its own step (a wait's steps not
  // counted): a loop that runs the clock and does not look at the window
  // holds the script back.
  std::int64_t GetMostLateSteps() const { return m_mostLateSteps; }
  // True once every message of the script has been delivered.
  bool IsFinished() const { return m_next >= m_script.GetMessages().size(); }

private:
  // Moves the script's step on with the clock's, unless a wait held it.
  void FollowClock();
  bool TakeDueMessage(SWindowMessage& message);
  void NoteLateness(const SScriptedMessage& entry);
  static bool IsWait(const SScriptedMessage& entry);
  // A text wait starts watching the screen at its first look and is over
  // once the text was drawn since.
  bool IsWaitOver(const SScriptedMessage& entry);

  CInputScript m_script;
  ReportHandler m_reportHandler;
  std::deque<SWindowMessage> m_posted;
  std::string m_clipboard;
  std::size_t m_next = 0;
  std::int64_t m_step = 0;
  std::int64_t m_clockSteps = 0;
  std::int64_t m_mostLateSteps = 0;
  bool m_waiting = false;
  bool m_watchingText = false;
  bool m_activated = false;
  bool m_closeSent = false;
};
