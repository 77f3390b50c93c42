#include "game/NetMessageRegistration.h"

#include "entities/EntityAnimatedViewArea.h"
#include "game/GameEventMessage.h"
#include "game/OmnivexTextMessage.h"
#include "kernel/map/ModelRenderEffect.h"
#include "net/MenuTextMessage.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"
#include "net/ObjectiveLineMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "net/RequestObjectivesMessage.h"
#include "net/ReservedNetMessage.h"
#include "world/SimpleOverlayEffect.h"
#include "world/SimpleWarpEffect.h"

#include <initializer_list>

// The types whose classes are not built yet hold their numbers by name
// (CReservedNetMessage) until their classes replace them here.
namespace
{
CNetMessage* Reserved(const char* name)
{
  return &CReservedNetMessage::Named(name);
}

void RegisterAll(CNetPacket& packet, std::initializer_list<CNetMessage*> messages)
{
  for (CNetMessage* message : messages) {
    packet.RegisterMessage(message);
  }
}
} // namespace

void RegisterHostToClientMessages(CNetPacket& hostToPlayer)
{
  hostToPlayer.RegisterMessage(&CReservedNetMessage::Named("CEntityOrvaneTeamMember network create", true));
  CSimpleWarpEffect::RegisterNetMessage(hostToPlayer);
  CSimpleOverlayEffect::RegisterNetMessage(hostToPlayer);
  CModelRenderEffect::RegisterNetMessages(hostToPlayer);
  CEntityAnimatedViewArea::RegisterNetMessage(hostToPlayer);
  RegisterAll(hostToPlayer, {
                                Reserved("CSetCursorMessage"),
                                Reserved("CSelectionBoxMessage"),
                                Reserved("CInventoryListMessage"),
                                Reserved("CSetCurrentItemMessage"),
                                Reserved("CCloseMessageWindowMessage"),
                                Reserved("CTeamBarFlagsMessage"),
                                Reserved("CPreloadMemberMessage"),
                                Reserved("CForgetPreloadedMemberMessage"),
                                Reserved("CTeamInfoFlagMessage"),
                                Reserved("CTeamInfoValueMessage"),
                                Reserved("CLoadMapMessage"),
                                Reserved("CSwitchMapMessage"),
                                &CGameEventMessage::GetInstance(),
                                &CObjectiveLineMessage::GetInstance(),
                                &CMenuTextMessage::GetInstance(),
                                Reserved("CChatToClientMessage"),
                                &CReadyQueryMessage::GetInstance(),
                                Reserved("CPreloadMemberDataMessage"),
                                Reserved("CStartMissionMessage"),
                                Reserved("CPreloadTeamMessage"),
                                Reserved("CMemberResponseMessage"),
                                Reserved("CTeamInfoVoiceMessage"),
                                Reserved("CSetGameValueMessage"),
                                Reserved("CSetGameFlagMessage"),
                                Reserved("CVisionStateMessage"),
                                Reserved("CRefreshInventoryBarMessage"),
                                &CNoiseDebugMessage::GetInstance(),
                                Reserved("CMinimapMarkersMessage"),
                                &COmnivexTextMessage::GetInstance(),
                                Reserved("CButtonStateMessage"),
                                &CMinimapPointsMessage::GetInstance(),
                            });
}

void RegisterItemStateMessages(CNetPacket& hostToPlayer)
{
  // The projectile weapon's state is registered twice (50 and 58); only 50 is
  // ever written.
  RegisterAll(hostToPlayer, {
                                Reserved("COrvaneInventoryItem item state"),
                                Reserved("COrvaneCountInventoryItem item state"),
                                Reserved("COrvaneProjectileWeaponInventoryItem item state"),
                                Reserved("COrvaneRemoteWeaponInventoryItem item state"),
                                Reserved("COrvaneHandWeaponInventoryItem item state"),
                                Reserved("COrvaneChargeInventoryItem item state"),
                                Reserved("COrvaneInvisBandInventoryItem item state"),
                                Reserved("COrvanePsycheControllerInventoryItem item state"),
                                Reserved("COrvanePsycheDisplacementInventoryItem item state"),
                                Reserved("COrvaneEnergyWeaponInventoryItem item state"),
                                Reserved("COrvaneProjectileWeaponInventoryItem item state"),
                                Reserved("COrvaneRemoteMineInventoryItem item state"),
                            });
}

void RegisterClientToHostMessages(CNetPacket& playerToHost)
{
  RegisterAll(playerToHost, {
                                &CPlayerReadyMessage::GetInstance(),
                                Reserved("CMouseMoveMessage"),
                                Reserved("CMouseButtonMessage"),
                                Reserved("CSelectItemMessage"),
                                Reserved("CMemberOrderMessage"),
                                Reserved("CSelectEntireTeamMessage"),
                                Reserved("CStoreSelectionGroupMessage"),
                                Reserved("CRecallSelectionGroupMessage"),
                                Reserved("CSetMovementModeMessage"),
                                Reserved("CSelectedItemActionMessage"),
                                Reserved("CSetWeaponSettingMessage"),
                                Reserved("CSetWeaponOverloadMessage"),
                                Reserved("CCenterOnMemberMessage"),
                                Reserved("CRequestPendingMessage"),
                                Reserved("CSetViewCenterMessage"),
                                &CRequestObjectivesMessage::GetInstance(),
                                Reserved("CJumpViewMessage"),
                                Reserved("CJumpToControlledMessage"),
                                Reserved("CChatMessage"),
                                Reserved("CMemberClickMessage"),
                                Reserved("CTeamBarHoverMessage"),
                                Reserved("CSetVisionStateMessage"),
                                Reserved("CSetScrollKeysMessage"),
                                Reserved("CToggleVisionConeMessage"),
                                Reserved("CDestroyByNameMessage"),
                                Reserved("CCancelOrdersMessage"),
                                Reserved("CSetViewRefreshMessage"),
                            });
}

void RegisterLobbyMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  RegisterAll(hostToPlayer, {Reserved("CLobbySelectMissionMessage"), Reserved("CLobbyStartMessage")});
  playerToHost.RegisterMessage(Reserved("CChatMessage"));
  RegisterAll(hostToPlayer,
              {Reserved("CChatToClientMessage"), Reserved("CLobbyCountdownMessage"), Reserved("CLobbyStateMessage")});
}

void RegisterScreenMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  hostToPlayer.RegisterMessage(Reserved("CEndBriefingMessage"));
  RegisterAll(hostToPlayer, {Reserved("CDebriefingEndMessage"), Reserved("CDebriefingStatusQueryMessage")});
  playerToHost.RegisterMessage(Reserved("CDebriefingReadyMessage"));
  hostToPlayer.RegisterMessage(Reserved("CEndGameCloseMessage"));
  RegisterAll(hostToPlayer, {Reserved("CTeamChosenMessage"), Reserved("CTeamAddMemberMessage"),
                             Reserved("CTeamRemoveMemberMessage")});
  hostToPlayer.RegisterMessage(Reserved("CRestartMapMessage"));
}
