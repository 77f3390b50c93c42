/*
 * Has squad members found by name voice a refusal that is tied to no field. Execute passes the
 * name to ApplyToTargets, and ApplyToTarget sends through SendMemberVoice.
 */
#include "game/actions/PlayGenericFailSoundAction.h"

#include "game/actions/MemberVoice.h"
#include "game/messages/MemberResponseMessage.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CPlayGenericFailSoundAction, 1.0f, COrvaneAction)

void CPlayGenericFailSoundAction::DeclareProperties(CPropertyBuilder<CPlayGenericFailSoundAction>& p)
{
  TargetNameProperty(p, "Who to Play", &CPlayGenericFailSoundAction::m_whoToPlay, "$Instigator");
}

bool CPlayGenericFailSoundAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                          CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToPlay.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CPlayGenericFailSoundAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The value -1 takes the place of a field number in the message that the class refusal also
  // uses, so it must not be the number of a real field.
  return SendMemberVoice(CMemberResponseMessage::GetInstance(), target, -1);
}
