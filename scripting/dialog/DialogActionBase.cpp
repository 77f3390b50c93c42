/*
 * Finds a dialog line by script and line number, starts its voice-over and hands its text to
 * ShowText. Execute enters through Play with an extra of 0, and the answer is ShowText's whether
 * or not a voice was found. The line is looked up again at each use, so no pointer into the script
 * table is kept.
 */
#include "scripting/dialog/DialogActionBase.h"

#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <string>

IMPLEMENT_PERSISTENT_ABSTRACT(CDialogActionBase, 4.0f, CAction)

namespace
{
bool VoiceOversOn()
{
  // The default of 1 leaves voice-overs on when the setting is missing.
  return ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0;
}

std::string VoiceName(const CDialogLine& line)
{
  // A line named "Hello" gives "Hello.wav"; the line name must not be null, since std::string is
  // built from it.
  return std::string(line.GetLineName()) + ".wav";
}
} // namespace

CDialogLine* FindDialogLine(int script, int line)
{
  CDialogScriptTable& table = GetDialogScriptTable();
  if (script < 0 || script >= table.GetEntryCount() || line < 0) {
    return nullptr;
  }
  CDialogScript* dialogScript = table.GetScript(script);
  return dialogScript != nullptr ? dialogScript->GetItem(line) : nullptr;
}

void CDialogActionBase::DeclareProperties(CPropertyBuilder<CDialogActionBase>& p)
{
  p.EnumOfList("Script", &CDialogActionBase::m_script, "Dialog Scripts", "Dialog Script")
      .Setter(&CDialogActionBase::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Line", CFieldAccess::Of(&CDialogActionBase::m_line),
                                          CFieldAccess::Of(&CDialogActionBase::m_script)));
}

// A line number has meaning only within its script, so it goes back to 0. Code that sets both must
// set the script first, or its line is lost.
void CDialogActionBase::SetScript(int script)
{
  m_script = script;
  m_line = 0;
}

CDialogLine* CDialogActionBase::FindLine() const
{
  return FindDialogLine(m_script, m_line);
}

bool CDialogActionBase::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart* instigator)
{
  return Play(layer, triggerPart, instigator, 0);
}

bool CDialogActionBase::Play(CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator, int extra)
{
  const CDialogLine* line = FindLine();
  if (line == nullptr) {
    return false;
  }
  if (VoiceOversOn()) {
    PlayVoice(triggerPart, GetLevelSoundBank().FindSample(VoiceName(*line).c_str()));
  }
  return ShowText(line->GetText(), layer, triggerPart, instigator, extra);
}

void CDialogActionBase::PlayVoice(CLayerPart*, CSoundSample* sample)
{
  if (sample != nullptr) {
    // Set on the sample before it starts, so a 3D setting left by an earlier play does not carry
    // over.
    sample->Set3D(false);
    sample->Play(0);
  }
}

void CDialogActionBase::AfterLoad()
{
  if (!VoiceOversOn()) {
    return;
  }
  if (const CDialogLine* line = FindLine()) {
    GetLevelSoundBank().StopSound(VoiceName(*line).c_str());
  }
}
