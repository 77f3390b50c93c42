#pragma once
// The game window over SDL: SDL events become the game's window messages.

#include "platform/PlatformWindow.h"

#include <cstdint>
#include <deque>

struct SDL_Window;
union SDL_Event;

class CSdlWindow : public CPlatformWindow
{
public:
  ~CSdlWindow() override;

  bool Create(const std::string& title) override;
  void Destroy() override;
  bool PeekMessage(SWindowMessage& message) override;
  void PostCloseMessage() override;
  bool IsIconic() const override;
  bool IsForeground() const override { return m_focused; }
  void SetCursorVisible(bool visible) override;
  void WarpPointer(int x, int y) override;
  void SetWindowedClientSize(int width, int height) override;
  void* GetNativeHandle() const override { return m_window; }
  // SDL's clipboard holds UTF-8; the game's text is Latin-1.
  bool SetClipboardText(const std::string& text) override;
  bool GetClipboardText(std::string& text) override;

private:
  // Turns one SDL event into zero or more messages at the end of the queue.
  void Translate(const SDL_Event& event);
  void TranslateKey(const SDL_Event& event);
  void TranslateText(const char* utf8);
  void TranslateWindowEvent(const SDL_Event& event);
  void Queue(const SWindowMessage& message) { m_pending.push_back(message); }
  // Takes the next event of SDL's queue, filling the queue from the window
  // system first when the last fill is old enough.
  bool NextEvent(SDL_Event& event);

  SDL_Window* m_window = nullptr;
  bool m_focused = false;
  std::deque<SWindowMessage> m_pending;
  // Real time (ns) from which the window system's queue may be read again.
  std::int64_t m_nextPumpAt = 0;
};

// The SDL window the message boxes are shown over, null when there is none.
SDL_Window* GetSdlMainWindow();
