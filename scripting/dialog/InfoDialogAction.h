#pragma once
// CInfoDialogAction: shows a dialog line with a speaker's portrait (an entry
// of the "Character Icons" table) on every player's dialog window.

#include "kernel/Action.h"

#include <cstdint>

class CInfoDialogAction : public CAction
{
  DECLARE_PERSISTENT(CInfoDialogAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Makes sure the portrait is loaded before it is first shown.
  void AfterLoad() override;

  // Choosing a script starts its line choice over at "!None".
  void SetScript(int script);
  void SetLine(int line) { m_line = line; }
  void SetWhoIsSpeaking(int icon) { m_whoIsSpeaking = icon; }
  int GetScript() const { return m_script; }
  int GetLine() const { return m_line; }
  int GetWhoIsSpeaking() const { return m_whoIsSpeaking; }

  // Fields the descriptors reach.
  std::int32_t m_script = 0;
  std::int32_t m_line = 0;
  std::int32_t m_whoIsSpeaking = 0;
};
