#pragma once
// CPlayVOAction: plays a voice-over of the level's voice-over list (the
// sounds under "Levels"), at the trigger part when asked to be positional,
// unless the player turned voice-overs off. It never fails. Its voice-over
// is read when the action is loaded, so that its first play in a mission
// reads no file.

#include "kernel/Action.h"

#include <cstdint>

class CNamedList;

class CPlayVOAction : public CAction
{
  DECLARE_PERSISTENT(CPlayVOAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // Loads the "VO" sound now while voice-overs are on.
  void AfterLoad() override;

  void SetVO(std::int32_t entry) { m_vo = entry; }
  void SetPlayPositional(bool on) { m_playPositional = on ? 1 : 0; }

  static CNamedList* GetVoiceOverList();

private:
  std::int32_t m_vo = 0;
  std::uint8_t m_playPositional = 0;
};
