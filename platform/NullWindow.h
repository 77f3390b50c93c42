/*
 * Stands in for a real window by keeping its whole state in plain members. Push and
 * PostCloseMessage append to one queue and PeekMessage takes from its front, so messages come out
 * in the order they went in. Setting the iconic or foreground state changes only what the matching
 * query answers: no message is queued, so a test that needs one must push it as well.
 */
#pragma once
// A window that exists only in memory: tests and tools queue the messages it delivers.

#include "platform/PlatformWindow.h"

#include <deque>

class CNullWindow : public CPlatformWindow
{
public:
  bool Create(const std::string& title) override;
  void Destroy() override;
  bool PeekMessage(SWindowMessage& message) override;
  void PostCloseMessage() override;
  bool IsIconic() const override { return m_iconic; }
  bool IsForeground() const override { return m_foreground; }
  void SetCursorVisible(bool visible) override { m_cursorVisible = visible; }
  // Remembered for the tests; no message follows.
  void WarpPointer(int x, int y) override
  {
    m_warpX = x;
    m_warpY = y;
    ++m_warpCount;
  }
  void SetWindowedClientSize(int width, int height) override;
  // There is no system window behind this one, so a caller that wants to draw into the handle has
  // nothing to draw into.
  void* GetNativeHandle() const override { return nullptr; }
  // A clipboard of the window's own, in memory.
  bool SetClipboardText(const std::string& text) override
  {
    m_clipboard = text;
    m_hasClipboard = true;
    return true;
  }
  bool GetClipboardText(std::string& text) override
  {
    // The text is written even when the answer is false. An empty string that was set earlier
    // counts as no text.
    text = m_clipboard;
    return m_hasClipboard && !m_clipboard.empty();
  }

  void Push(const SWindowMessage& message) { m_queue.push_back(message); }
  void SetIconic(bool iconic) { m_iconic = iconic; }
  void SetForeground(bool foreground) { m_foreground = foreground; }
  const std::string& GetTitle() const { return m_title; }
  bool IsCursorVisible() const { return m_cursorVisible; }
  bool IsCreated() const { return m_created; }
  int GetWarpX() const { return m_warpX; }
  int GetWarpY() const { return m_warpY; }
  int GetWarpCount() const { return m_warpCount; }
  int GetClientWidth() const { return m_clientWidth; }
  int GetClientHeight() const { return m_clientHeight; }
  // Number of PeekMessage calls so far, answered or not.
  int GetPeekCount() const { return m_peekCount; }

private:
  std::deque<SWindowMessage> m_queue;
  std::string m_title;
  std::string m_clipboard;
  bool m_hasClipboard = false;
  bool m_created = false;
  bool m_iconic = false;
  bool m_foreground = true;
  bool m_cursorVisible = true;
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  int m_peekCount = 0;
  int m_warpX = 0;
  int m_warpY = 0;
  int m_warpCount = 0;
};
