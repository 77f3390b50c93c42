#pragma once
// CStandardMissionObjective: an objective whose text is a line of a dialog
// script; it sends that text as its objectives-window line.

#include "missions/MissionObjective.h"

class CStandardMissionObjective : public CMissionObjective
{
  DECLARE_PERSISTENT(CStandardMissionObjective)
public:
  void SendLine(CNetPacket& packet, bool clearFirst) override;
  // The text shown for the objective: the line's text; empty when the
  // script or the line is not there.
  virtual const char* GetText();

  // Choosing another script starts the line choice over at "!None".
  void SetScript(int script);
  int GetScript() const { return m_script; }
  int GetLine() const { return m_line; }
  void SetLine(int line) { m_line = line; }

  // Older files give the text itself under "Text": it is filed as a line of
  // the "Mission Objectives" script, added when that script lacks it.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

protected:
  // The chosen line's text as it stands.
  const char* GetLineText() const;

private:
  std::int32_t m_script = 0;
  std::int32_t m_line = 0;
};
