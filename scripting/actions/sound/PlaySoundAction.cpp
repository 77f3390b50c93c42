/*
 * Plays one sound from the sound list: Execute first drops the empty entry and unwanted voices,
 * then looks for a single part to play it at and otherwise uses the sound bank directly.
 */
#include "scripting/actions/sound/PlaySoundAction.h"

#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "core/StringUtil.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"
#include "sound/SoundBank.h"

#include <string>

IMPLEMENT_PERSISTENT(CPlaySoundAction, 2.0f, CAction)

void CPlaySoundAction::DeclareProperties(CPropertyBuilder<CPlaySoundAction>& p)
{
  p.EnumOfList("Sound", &CPlaySoundAction::m_sound, "Sounds");
  TargetNameProperty(p, "Position", &CPlaySoundAction::m_position, "$Trigger");
}

bool CPlaySoundAction::AreVoiceOversOn()
{
  // The 1 is the default, so voice-overs play when the setting is absent.
  return ReadSettingInt(GetSettingsFileName(), "Options", "Play Voiceovers", 1) != 0;
}

bool CPlaySoundAction::IsVoiceOver(std::int32_t entry)
{
  const std::string path = GetSoundBank().GetPath(entry);
  // Only the start of the path counts, in any letter case: "sounds/enemies/a.wav" is a voice,
  // "Sounds/Doors/a.wav" is not.
  return StartsWithNoCase(path.c_str(), "Sounds/ENEMIES/") || StartsWithNoCase(path.c_str(), "Sounds/Voice Overs/");
}

bool CPlaySoundAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // Entry 0 of the sound list stands for no sound.
  if (m_sound == 0) {
    return true;
  }
  // The path is tested first, so the settings file is read only for voice sounds.
  if (IsVoiceOver(m_sound) && !AreVoiceOversOn()) {
    return true;
  }
  CLayerPart* part = FindSingleTarget(layer, m_position.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  if (part != nullptr) {
    part->PlaySound(m_sound);
  } else {
    GetSoundBank().PlaySoundAt(m_sound);
  }
  return true;
}
