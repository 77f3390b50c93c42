/*
 * Has squad members found by name voice a refusal tied to a chosen field. Execute passes the name
 * to ApplyToTargets, and ApplyToTarget leaves the choice of player and the sending to
 * SendMemberVoice.
 */
#include "game/actions/PlayClassFailSoundAction.h"

#include "game/actions/MemberVoice.h"
#include "game/messages/MemberResponseMessage.h"
#include "kernel/TargetNameProperty.h"
#include "rules/CharacterLists.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CPlayClassFailSoundAction, 1.0f, COrvaneAction)

namespace
{
// Turns the table reference into the pointer-returning function that the property takes.
CNamedList* FieldVoices()
{
  return &GetCharacterFieldTable();
}
} // namespace

void CPlayClassFailSoundAction::DeclareProperties(CPropertyBuilder<CPlayClassFailSoundAction>& p)
{
  TargetNameProperty(p, "Who to Play", &CPlayClassFailSoundAction::m_whoToPlay, "$Instigator");
  GameEnumProperty(p, "Class", &CPlayClassFailSoundAction::m_value, &FieldVoices);
}

bool CPlayClassFailSoundAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                        CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToPlay.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CPlayClassFailSoundAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The generic refusal uses this same message with the value -1, so the value alone sets the two
  // apart.
  return SendMemberVoice(CMemberResponseMessage::GetInstance(), target, m_value);
}
