#pragma once
// A window that passes on another window's messages and records them as an
// input script, so that a script is made by playing. It runs the game on the
// stepped clock as the scripted window does, one step per pass of the main
// loop, and holds the first look of each step back until the wall clock has
// caught up with the stepped one: the player plays at the game's own speed
// and the script replays the very same steps. The script is written when the window is
// destroyed (the game's close).

#include "platform/InputScript.h"
#include "platform/PlatformWindow.h"

#include <memory>

class CRecordingWindow : public CPlatformWindow
{
public:
  // Recording starts with the stepped clock: steps of stepNanoseconds.
  CRecordingWindow(std::unique_ptr<CPlatformWindow> window, std::string path, std::int64_t stepNanoseconds);
  ~CRecordingWindow() override;

  bool Create(const std::string& title) override { return m_window->Create(title); }
  void Destroy() override;
  bool PeekMessage(SWindowMessage& message) override;
  void PostCloseMessage() override { m_window->PostCloseMessage(); }
  bool IsIconic() const override { return m_window->IsIconic(); }
  bool IsForeground() const override { return m_window->IsForeground(); }
  void SetCursorVisible(bool visible) override { m_window->SetCursorVisible(visible); }
  void WarpPointer(int x, int y) override { m_window->WarpPointer(x, y); }
  void SetWindowedClientSize(int width, int height) override { m_window->SetWindowedClientSize(width, height); }
  bool SetClipboardText(const std::string& text) override { return m_window->SetClipboardText(text); }
  bool GetClipboardText(std::string& text) override { return m_window->GetClipboardText(text); }
  void* GetNativeHandle() const override { return m_window->GetNativeHandle(); }

  const CInputScript& GetScript() const { return m_script; }
  std::int64_t GetStep() const { return m_step; }
  // Off in tests, whose steps need not take real time.
  void SetPaced(bool paced) { m_paced = paced; }

private:
  void WaitForWallClock() const;
  void Save();

  std::unique_ptr<CPlatformWindow> m_window;
  std::string m_path;
  CInputScript m_script;
  std::int64_t m_stepNanoseconds = 0;
  std::int64_t m_startTime = 0;
  std::int64_t m_step = 0;
  bool m_paced = true;
  bool m_saved = false;
};
