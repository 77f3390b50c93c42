#pragma once
// CBriefingScript: the lines a briefing (or debriefing) screen shows in
// order, with a read cursor the screen moves through them. The cursor is
// run-time only and shared by every reader of the same script object.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "missions/BriefingScriptLine.h"

class CBriefingScript : public CPersistentObject
{
  DECLARE_PERSISTENT(CBriefingScript)
public:
  int GetLineCount() const { return static_cast<int>(m_lines.GetCount()); }
  // Null outside the lines.
  CBriefingScriptLine* GetLine(int index) const;

  // Cursor to the first line; whether there is one.
  bool Rewind();
  // Cursor to the next line; whether it still points at a line.
  bool Advance();
  bool HasNext() const { return m_cursor + 1 < GetLineCount(); }
  // Null past the end.
  CBriefingScriptLine* GetCurrentLine() const { return GetLine(m_cursor); }
  CBriefingScriptLine* GetNextLine() const { return GetLine(m_cursor + 1); }
  // Appends a copy of the line; its index.
  int AddLine(const CBriefingScriptLine& line);

  // Readers of the older mission keys that listed a briefing as alternating
  // script and line names: a script key followed by a line key makes one
  // line. A name the dialog scripts (or the script's lines) lack ends the
  // program with the list's not-found error.
  void AddLegacyScript(const char* scriptName);
  void AddLegacyLine(const char* lineName);

private:
  // Appends a line with the defaults; the new line.
  CBriefingScriptLine* AppendLine();

  TObjectArray<CBriefingScriptLine> m_lines;
  int m_cursor = 0;
};
