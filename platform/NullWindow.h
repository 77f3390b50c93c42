#pragma once
// A window that exists only in memory: tests and tools queue the messages it delivers.

#include "platform/PlatformWindow.h"

#include <deque>

class CNullWindow : public CPlatformWindow {
public:
  bool Create(const std::string& title) override;
  void Destroy() override;
  bool PeekMessage(SWindowMessage& message) override;
  void PostCloseMessage() override;
  bool IsIconic() const override { return iconic_; }
  bool IsForeground() const override { return foreground_; }
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void SetWindowedClientSize(int width, int height) override;
  void* GetNativeHandle() const override { return nullptr; }

  void Push(const SWindowMessage& message) { queue_.push_back(message); }
  void SetIconic(bool iconic) { iconic_ = iconic; }
  void SetForeground(bool foreground) { foreground_ = foreground; }
  const std::string& GetTitle() const { return title_; }
  bool IsCursorVisible() const { return cursorVisible_; }
  bool IsCreated() const { return created_; }
  int GetClientWidth() const { return clientWidth_; }
  int GetClientHeight() const { return clientHeight_; }
  // Number of PeekMessage calls so far, answered or not.
  int GetPeekCount() const { return peekCount_; }

private:
  std::deque<SWindowMessage> queue_;
  std::string title_;
  bool created_ = false;
  bool iconic_ = false;
  bool foreground_ = true;
  bool cursorVisible_ = true;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int peekCount_ = 0;
};
