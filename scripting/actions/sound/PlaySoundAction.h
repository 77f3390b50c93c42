#pragma once
// CPlaySoundAction: plays a sound of the game's sound list at the one part
// "Position" names, or without a position when it names none or several.
// Sounds from the voice-over and enemy-voice folders stay silent while the
// player turned voice-overs off. It never fails.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CPlaySoundAction : public CAction
{
  DECLARE_PERSISTENT(CPlaySoundAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetSound(std::int32_t entry) { m_sound = entry; }
  void SetPosition(const char* targetName) { m_position.Set(targetName); }

  // The "Play Voiceovers" option of the settings file, read afresh each time.
  static bool AreVoiceOversOn();
  // Whether the sound list's entry lies in a voice folder.
  static bool IsVoiceOver(std::int32_t entry);

private:
  std::int32_t m_sound = 0;
  COwnedText m_position;
};
