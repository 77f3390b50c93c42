#pragma once
// CDialogActionBase: the base of the actions that play a line of a dialog
// script: its voice-over "<Name>.wav" from the level sounds (unless the
// player turned voice-overs off), then its text through ShowText, which each
// derived action shows its own way. A line that is not there (script not
// loaded, index beyond its lines) plays nothing and answers false.

#include "kernel/Action.h"

#include <cstdint>

class CDialogLine;
class CSoundSample;

class CDialogActionBase : public CAction
{
  DECLARE_PERSISTENT(CDialogActionBase)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Stops a voice-over of the line still playing from before the load; the
  // properties' own after-load steps do not run.
  void AfterLoad() override;

  // The voice-over, then the text; ShowText's answer. The layer is the one
  // the action runs on.
  virtual bool Play(CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator, int extra);
  virtual bool ShowText(const char* text, CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator,
                        int extra) = 0;
  // Plays the sample once, not placed on the map; nothing without one.
  virtual void PlayVoice(CLayerPart* triggerPart, CSoundSample* sample);

  // Choosing a script starts its line choice over at "!None".
  void SetScript(int script);
  void SetLine(int line) { m_line = line; }
  int GetScript() const { return m_script; }
  int GetLine() const { return m_line; }
  // The chosen line when its script is loaded and holds it; none otherwise.
  CDialogLine* FindLine() const;

  // Fields the descriptors reach.
  std::int32_t m_script = 0;
  std::int32_t m_line = 0;
};

// The line of a dialog-script table entry, looked at only when the script is
// loaded (or can be loaded now) and the index lies within it.
CDialogLine* FindDialogLine(int script, int line);
