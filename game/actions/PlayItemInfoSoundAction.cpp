/*
 * Has squad members found by name voice a line about a chosen item. Execute passes the name to
 * ApplyToTargets, and ApplyToTarget sends the item's number through SendMemberVoice.
 */
#include "game/actions/PlayItemInfoSoundAction.h"

#include "game/actions/MemberVoice.h"
#include "game/messages/TeamInfoVoiceMessage.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CPlayItemInfoSoundAction, 1.0f, COrvaneAction)

namespace
{
// The property is given this function and not the list itself, so the list is fetched when the
// function is called.
CNamedList* ItemVoices()
{
  return GetInventoryDefinitionList();
}
} // namespace

void CPlayItemInfoSoundAction::DeclareProperties(CPropertyBuilder<CPlayItemInfoSoundAction>& p)
{
  TargetNameProperty(p, "Who to Play", &CPlayItemInfoSoundAction::m_whoToPlay, "$Instigator");
  GameEnumProperty(p, "Item", &CPlayItemInfoSoundAction::m_value, &ItemVoices);
}

bool CPlayItemInfoSoundAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                       CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_whoToPlay.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CPlayItemInfoSoundAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The number refers to the inventory definition list, so it goes out with a different message
  // from the one the refusals use for fields.
  return SendMemberVoice(CTeamInfoVoiceMessage::GetInstance(), target, m_value);
}
