#include "scripting/actions/sound/PlayVOAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "scripting/LenientEnumProperty.h"
#include "scripting/actions/sound/PlaySoundAction.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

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

void CPlayVOAction::AfterLoad()
{
  CAction::AfterLoad();
  // Muted voice-overs are never played, so they need not take memory; one
  // turned on later loads at its first play.
  if (!CPlaySoundAction::AreVoiceOversOn()) {
    return;
  }
  if (CSoundSample* sample = GetLevelSoundBank().GetSample(m_vo)) {
    sample->Preload(true);
  }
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
