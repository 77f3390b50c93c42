#pragma once
// The end-game window of a player's root window: opened once at the end of
// a mission with the text the host sent and the mode (true after a completed
// mission, false after a failed one). First version: the window itself, its
// layout and buttons come with the front-end screens; what was opened is
// kept.

#include <string>

class CEndGameMenu
{
public:
  bool IsOpen() const { return m_open; }
  bool GetMode() const { return m_mode; }
  const std::string& GetText() const { return m_text; }
  // How often it was opened (at most once until it is closed).
  int GetOpenCount() const { return m_openCount; }
  void Close() { m_open = false; }

private:
  friend bool OpenEndGameMenu(CEndGameMenu& menu, bool mode, const char* text);

  bool m_open = false;
  bool m_mode = false;
  std::string m_text;
  int m_openCount = 0;
};

// Opens the window with the text and mode; false, changing nothing, while it
// is already open.
bool OpenEndGameMenu(CEndGameMenu& menu, bool mode, const char* text);
