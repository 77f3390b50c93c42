#pragma once
// CObjectivesList: the mission's objectives as the host sent them, one line
// each, in the order they came, drawn in two groups (primary, then
// secondary) with a picture of each line's state beside its text. The
// objectives menu, the debriefing screen and the end game menu draw it.

#include "core/RefString.h"
#include "ui/InterfacePicture.h"

#include <memory>
#include <vector>

class CFrameInterface;
class CFont;

// One objective: its text (shown as it came, never translated), whether it is
// primary, and its state (0 disabled, 1 incomplete, 2 completed, 3 failed).
class CObjectiveLine
{
public:
  CObjectiveLine(const char* text, int state, bool primary)
      : m_text(text != nullptr ? text : ""), m_state(state), m_primary(primary)
  {
  }
  const char* GetText() const { return m_text.GetText(); }
  int GetState() const { return m_state; }
  bool IsPrimary() const { return m_primary; }

private:
  CRefString m_text;
  int m_state;
  bool m_primary;
};

class CObjectivesList
{
public:
  static constexpr int kStateDisabled = 0;
  static constexpr int kStateCount = 4;

  // Deletes every line, last first.
  void Clear();
  // Appends a line; the state pictures are looked up first (in the log
  // section "Objectives"), so they load when the first line arrives.
  void Add(const char* text, int state, bool primary);
  int GetCount() const { return static_cast<int>(m_lines.size()); }
  const CObjectiveLine& GetLine(int index) const { return *m_lines[static_cast<std::size_t>(index)]; }

  // Draws the headings and lines into the frame from x = 0, starting at top
  // y, with spacing pixels between lines, wrapped to width; the number of
  // lines in the list.
  int Draw(CFrameInterface* frame, int y, int spacing, int width);

private:
  // The headings and lines of one group; the y below them.
  int DrawGroup(CFrameInterface* frame, int y, int spacing, int width, bool primary);
  // One line at y; the height it takes (0 when it draws nothing).
  int DrawLine(CFrameInterface* frame, const CObjectiveLine& line, int y, int width, CFont* font);
  void FindStatePictures();

  std::vector<std::unique_ptr<CObjectiveLine>> m_lines;
  CInterfacePicture m_statePictures[kStateCount];
};

// The objectives of the game being played (the host's and a client's each
// keep their own); a list of the process when no game is registered.
CObjectivesList& GetObjectivesList();
