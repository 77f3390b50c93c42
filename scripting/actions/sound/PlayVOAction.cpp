#include "scripting/actions/sound/PlayVOAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "scripting/LenientEnumProperty.h"
#include "scripting/actions/sound/PlaySoundAction.h"
#include "sound/SoundBank.h"

IMPLEMENT_PERSISTENT(CPlayVOAction, 2.0f, CAction)

CNamedList* CPlayVOAction::GetVoiceOverList()
{
  return &GetLevelSoundBank();
}

void CPlayVOAction::DeclareProperties(CPropertyBuilder<CPlayVOAction>& p)
{
  // The voice-over list is empty until a level's folder is read: a new
  // action's entry is then written as an empty name and read back as 0.
  p.AddDescriptor(new CLenientEnumProperty("VO", CFieldAccess::Of(&CPlayVOAction::m_vo),
                                           &CPlayVOAction::GetVoiceOverList, nullptr, 0));
  p.Byte("Play Positional", &CPlayVOAction::m_playPositional, 0);
}

bool CPlayVOAction::Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  if (!CPlaySoundAction::AreVoiceOversOn()) {
    return true;
  }
  CSoundBank& voiceOvers = GetLevelSoundBank();
  if (triggerPart != nullptr && m_playPositional != 0) {
    if (CSoundSample* sample = voiceOvers.GetSample(m_vo)) {
      triggerPart->PlaySoundAt(sample);
    }
  } else {
    voiceOvers.PlaySoundAt(m_vo);
  }
  return true;
}
