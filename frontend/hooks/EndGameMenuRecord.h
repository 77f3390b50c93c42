#pragma once
// What the game object was last told to show at the end of a mission: the
// text the host sent and the mode (true after a completed mission, false
// after a failed one), once until it is closed. Each game keeps its own (a
// host and its client may share one process), whether or not it has a root
// window to open the end game menu in.

#include <string>

class CEndGameMenuRecord
{
public:
  bool IsOpen() const { return m_open; }
  bool GetMode() const { return m_mode; }
  const std::string& GetText() const { return m_text; }
  // How often it was opened (at most once until it is closed).
  int GetOpenCount() const { return m_openCount; }
  void Close() { m_open = false; }

private:
  friend bool OpenEndGameMenuRecord(CEndGameMenuRecord& menu, bool mode, const char* text);

  bool m_open = false;
  bool m_mode = false;
  std::string m_text;
  int m_openCount = 0;
};

// Opens the record with the text and mode; false, changing nothing, while it
// is already open.
bool OpenEndGameMenuRecord(CEndGameMenuRecord& menu, bool mode, const char* text);
