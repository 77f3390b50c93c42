#pragma once
// CObjectivesList: the lines of a player's objectives window, as the host
// sent them (the text, the objective's state and display state, and whether
// it is required). First version: the window that draws them comes with the
// front-end screens.

#include <string>
#include <vector>

class CObjectivesList
{
public:
  struct SLine {
    std::string text;
    int state;
    int displayState;
    bool required;
  };

  void Clear() { m_lines.clear(); }
  // flags: the line's display state.
  void Add(const char* text, int state, int flags, bool required);
  int GetCount() const { return static_cast<int>(m_lines.size()); }
  const std::vector<SLine>& GetLines() const { return m_lines; }

private:
  std::vector<SLine> m_lines;
};
