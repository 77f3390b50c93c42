#pragma once
// CBriefingScriptLine: one line of a briefing or debriefing. The line holds
// no text of its own: it names a line of a dialog script, whose name also
// names the voice-over, beside the speaker's portrait and the movie frame at
// which it begins (-1: not tied to the movie).

#include "core/PersistentObject.h"

#include <cstdint>

class CDialogLine;

class CBriefingScriptLine : public CPersistentObject
{
  DECLARE_PERSISTENT(CBriefingScriptLine)
public:
  // Choosing another script starts the line choice over at "!None".
  void SetScript(int script);
  int GetScript() const { return m_script; }
  void SetText(int line) { m_text = line; }
  int GetText() const { return m_text; }
  int GetSpeaker() const { return m_speaker; }
  int GetStartFrame() const { return m_startFrame; }
  // The chosen dialog line when its script is loaded and holds it.
  CDialogLine* FindLine() const;

  // Whether the old mission keys gave this line a script of its own; the
  // legacy reader appends a line for the next script once this is set.
  bool HasLegacyScript() const { return m_legacyScript; }
  void SetLegacyScript(int script);

  // Copies carry the legacy mark with them.
  void CopyPropertiesFrom(const CPersistentObject& other) override;

private:
  std::int32_t m_script = 0;
  std::int32_t m_text = 0;
  std::int32_t m_speaker = 0;
  std::int32_t m_startFrame = -1;
  bool m_legacyScript = false;
};
