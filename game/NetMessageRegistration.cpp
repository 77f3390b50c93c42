/*
 * Tells the packets which messages they carry, with one packet for each direction between host and
 * player. Two functions fill the packets for play, one direction each; the other two take both
 * packets and add the messages of the lobby and of the screens around a mission. The only state
 * touched is the packets passed in and the message objects, which are fetched by GetInstance or
 * Get rather than created here. The two chat messages are registered both for play and for the
 * lobby, so the same classes serve in both.
 */
#include "game/NetMessageRegistration.h"

#include "entities/EntityAnimatedViewArea.h"
#include "frontend/BriefingMessages.h"
#include "frontend/DebriefingMessages.h"
#include "frontend/EndGameCloseMessage.h"
#include "frontend/LobbyMessage.h"
#include "frontend/RestartMapMessage.h"
#include "frontend/TeamSelectionMessages.h"
#include "game/ButtonStateMessage.h"
#include "game/CancelOrdersMessage.h"
#include "game/CenterOnMemberMessage.h"
#include "game/ChatMessage.h"
#include "game/ChatToClientMessage.h"
#include "game/CloseMessageWindowMessage.h"
#include "game/DestroyByNameMessage.h"
#include "game/EntityOrvaneTeamMember.h"
#include "game/ForgetPreloadedMemberMessage.h"
#include "game/GameEventMessage.h"
#include "game/InventoryListMessage.h"
#include "game/JumpToControlledMessage.h"
#include "game/JumpViewMessage.h"
#include "game/LoadMapMessage.h"
#include "game/MemberClickMessage.h"
#include "game/MemberOrderMessage.h"
#include "game/MemberResponseMessage.h"
#include "game/MinimapMarkersMessage.h"
#include "game/MouseButtonMessage.h"
#include "game/MouseMoveMessage.h"
#include "game/OmnivexTextMessage.h"
#include "game/PreloadMemberDataMessage.h"
#include "game/PreloadMemberMessage.h"
#include "game/PreloadTeamMessage.h"
#include "game/RecallSelectionGroupMessage.h"
#include "game/RefreshInventoryBarMessage.h"
#include "game/RequestPendingMessage.h"
#include "game/SelectEntireTeamMessage.h"
#include "game/SelectItemMessage.h"
#include "game/SelectedItemActionMessage.h"
#include "game/SelectionBoxMessage.h"
#include "game/SetCurrentItemMessage.h"
#include "game/SetCursorMessage.h"
#include "game/SetGameFlagMessage.h"
#include "game/SetGameValueMessage.h"
#include "game/SetMovementModeMessage.h"
#include "game/SetScrollKeysMessage.h"
#include "game/SetViewCenterMessage.h"
#include "game/SetViewRefreshMessage.h"
#include "game/SetVisionStateMessage.h"
#include "game/SetWeaponOverloadMessage.h"
#include "game/SetWeaponSettingMessage.h"
#include "game/StartMissionMessage.h"
#include "game/StoreSelectionGroupMessage.h"
#include "game/SwitchMapMessage.h"
#include "game/TeamBarFlagsMessage.h"
#include "game/TeamBarHoverMessage.h"
#include "game/TeamInfoFlagMessage.h"
#include "game/TeamInfoValueMessage.h"
#include "game/TeamInfoVoiceMessage.h"
#include "game/ToggleVisionConeMessage.h"
#include "game/VisionStateMessage.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/map/ModelRenderEffect.h"
#include "net/MenuTextMessage.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"
#include "net/ObjectiveLineMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "net/RequestObjectivesMessage.h"

#include <initializer_list>

namespace
{
// Takes base pointers so that messages of different classes fit in one braced list. The array
// behind such a list lives only until the call ends, which is enough because the loop hands each
// pointer on before returning. The packet is given the address of the message object itself, not a
// copy made here.
void RegisterAll(CNetPacket& packet, std::initializer_list<CNetMessage*> messages)
{
  // Registration follows the order in which the list is written, so moving an entry in a caller's
  // list changes the order the packet sees.
  for (CNetMessage* message : messages) {
    packet.RegisterMessage(message);
  }
}
} // namespace

// Registers what the host may send during play. The entity, effect and view area classes register
// their own messages through static functions, while the reports to the player are listed here one
// by one.
void RegisterHostToClientMessages(CNetPacket& hostToPlayer)
{
  // These five calls come before the list, so their messages reach the packet ahead of the report
  // numbered 17.
  CEntityOrvaneTeamMember::RegisterNetMessages(hostToPlayer);
  CSimpleWarpEffect::RegisterNetMessage(hostToPlayer);
  CSimpleOverlayEffect::RegisterNetMessage(hostToPlayer);
  CModelRenderEffect::RegisterNetMessages(hostToPlayer);
  CEntityAnimatedViewArea::RegisterNetMessage(hostToPlayer);
  // The entries stand in the order of the message numbers given with their classes, starting at
  // 17: entry 1 is CSetCursorMessage, 17; entry 16 is CChatToClientMessage, 32; entry 30 is
  // CButtonStateMessage, 46. An entry inserted or moved in the middle puts the later ones out of
  // step with those numbers. A report left out would not be sent, since its writer gives nothing
  // to a packet that does not know its type.
  RegisterAll(hostToPlayer, {
                                &CSetCursorMessage::GetInstance(),
                                &CSelectionBoxMessage::GetInstance(),
                                &CInventoryListMessage::GetInstance(),
                                &CSetCurrentItemMessage::GetInstance(),
                                &CCloseMessageWindowMessage::GetInstance(),
                                &CTeamBarFlagsMessage::GetInstance(),
                                &CPreloadMemberMessage::GetInstance(),
                                &CForgetPreloadedMemberMessage::GetInstance(),
                                &CTeamInfoFlagMessage::GetInstance(),
                                &CTeamInfoValueMessage::GetInstance(),
                                &CLoadMapMessage::GetInstance(),
                                &CSwitchMapMessage::GetInstance(),
                                &CGameEventMessage::GetInstance(),
                                &CObjectiveLineMessage::GetInstance(),
                                &CMenuTextMessage::GetInstance(),
                                &CChatToClientMessage::GetInstance(),
                                &CReadyQueryMessage::GetInstance(),
                                &CPreloadMemberDataMessage::GetInstance(),
                                &CStartMissionMessage::GetInstance(),
                                &CPreloadTeamMessage::GetInstance(),
                                &CMemberResponseMessage::GetInstance(),
                                &CTeamInfoVoiceMessage::GetInstance(),
                                &CSetGameValueMessage::GetInstance(),
                                &CSetGameFlagMessage::GetInstance(),
                                &CVisionStateMessage::GetInstance(),
                                &CRefreshInventoryBarMessage::GetInstance(),
                                &CNoiseDebugMessage::GetInstance(),
                                &CMinimapMarkersMessage::GetInstance(),
                                &COmnivexTextMessage::GetInstance(),
                                &CButtonStateMessage::GetInstance(),
                                &CMinimapPointsMessage::GetInstance(),
                            });
}

// The opposite direction: what a player may send to the host during play. It touches only the
// packet it is given, so the host-to-player side has to be filled by a separate call.
void RegisterClientToHostMessages(CNetPacket& playerToHost)
{
  // This list also keeps in step with the documented numbers, here two ahead of the position:
  // CMouseMoveMessage is entry 2 and message 4, CJumpViewMessage is entry 17 and message 19. Keep
  // that distance when adding or moving entries.
  RegisterAll(playerToHost, {
                                &CPlayerReadyMessage::GetInstance(),
                                &CMouseMoveMessage::GetInstance(),
                                &CMouseButtonMessage::GetInstance(),
                                &CSelectItemMessage::GetInstance(),
                                &CMemberOrderMessage::GetInstance(),
                                &CSelectEntireTeamMessage::GetInstance(),
                                &CStoreSelectionGroupMessage::GetInstance(),
                                &CRecallSelectionGroupMessage::GetInstance(),
                                &CSetMovementModeMessage::GetInstance(),
                                &CSelectedItemActionMessage::GetInstance(),
                                &CSetWeaponSettingMessage::GetInstance(),
                                &CSetWeaponOverloadMessage::GetInstance(),
                                &CCenterOnMemberMessage::GetInstance(),
                                &CRequestPendingMessage::GetInstance(),
                                &CSetViewCenterMessage::GetInstance(),
                                &CRequestObjectivesMessage::GetInstance(),
                                &CJumpViewMessage::GetInstance(),
                                &CJumpToControlledMessage::GetInstance(),
                                &CChatMessage::GetInstance(),
                                &CMemberClickMessage::GetInstance(),
                                &CTeamBarHoverMessage::GetInstance(),
                                &CSetVisionStateMessage::GetInstance(),
                                &CSetScrollKeysMessage::GetInstance(),
                                &CToggleVisionConeMessage::GetInstance(),
                                &CDestroyByNameMessage::GetInstance(),
                                &CCancelOrdersMessage::GetInstance(),
                                &CSetViewRefreshMessage::GetInstance(),
                            });
}

// Sets up both directions for the lobby. The player's side gains only the chat message here; the
// host's side gains four lobby messages and the chat line for the players.
void RegisterLobbyMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  // CLobbyMessage is one class with a separate object for each kind, so Get with a kind takes the
  // place of GetInstance.
  RegisterAll(hostToPlayer,
              {&CLobbyMessage::Get(CLobbyMessage::SelectMission), &CLobbyMessage::Get(CLobbyMessage::Start)});
  playerToHost.RegisterMessage(&CChatMessage::GetInstance());
  // The chat line goes in between the lobby messages, so the host-to-player order is
  // SelectMission, Start, chat line, Countdown, State. The chat registration just above goes to
  // the other packet and does not affect this order.
  RegisterAll(hostToPlayer, {&CChatToClientMessage::GetInstance(), &CLobbyMessage::Get(CLobbyMessage::Countdown),
                             &CLobbyMessage::Get(CLobbyMessage::State)});
}

// Leaves the choice of messages to the screens' own functions and fixes only the order in which
// they run, from the briefing to the in-game window.
void RegisterScreenMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  RegisterBriefingMessages(hostToPlayer);
  // Of these five calls, this is the only one given both packets, so a message from player to host
  // can be added here only by the debriefing.
  RegisterDebriefingMessages(hostToPlayer, playerToHost);
  RegisterEndGameNetMessage(hostToPlayer);
  RegisterTeamSelectionMessages(hostToPlayer);
  RegisterInGameWindowNetMessage(hostToPlayer);
}
