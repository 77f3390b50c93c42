/*
 * Fills the packets of both directions with the message types they can carry. Four entry points
 * cover the running game, the lobby and the screens around a mission, and each one adds to what
 * its packet already holds. The order of the calls therefore counts as much as the order inside a
 * list: the game's own messages come first, then the lobby's, then the screens'. Packets receive
 * pointers to shared message objects, so data about one player belongs outside them, as when
 * CMouseMoveMessage::Write takes the player's record as an argument.
 */
#include "game/messages/NetMessageRegistration.h"

#include "entities/EntityAnimatedViewArea.h"
#include "frontend/messages/BriefingMessages.h"
#include "frontend/messages/DebriefingMessages.h"
#include "frontend/messages/EndGameCloseMessage.h"
#include "frontend/messages/LobbyMessage.h"
#include "frontend/messages/RestartMapMessage.h"
#include "frontend/messages/TeamSelectionMessages.h"
#include "game/messages/ButtonStateMessage.h"
#include "game/messages/CancelOrdersMessage.h"
#include "game/messages/CenterOnMemberMessage.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/ChatToClientMessage.h"
#include "game/messages/CloseMessageWindowMessage.h"
#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/ForgetPreloadedMemberMessage.h"
#include "game/messages/GameEventMessage.h"
#include "game/messages/InventoryListMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/JumpViewMessage.h"
#include "game/messages/LoadMapMessage.h"
#include "game/messages/MemberClickMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/MemberResponseMessage.h"
#include "game/messages/MinimapMarkersMessage.h"
#include "game/messages/MouseButtonMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/messages/OmnivexTextMessage.h"
#include "game/messages/PreloadMemberDataMessage.h"
#include "game/messages/PreloadMemberMessage.h"
#include "game/messages/PreloadTeamMessage.h"
#include "game/messages/RecallSelectionGroupMessage.h"
#include "game/messages/RefreshInventoryBarMessage.h"
#include "game/messages/RequestPendingMessage.h"
#include "game/messages/SelectEntireTeamMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SelectionBoxMessage.h"
#include "game/messages/SetCurrentItemMessage.h"
#include "game/messages/SetCursorMessage.h"
#include "game/messages/SetGameFlagMessage.h"
#include "game/messages/SetGameValueMessage.h"
#include "game/messages/SetMovementModeMessage.h"
#include "game/messages/SetScrollKeysMessage.h"
#include "game/messages/SetViewCenterMessage.h"
#include "game/messages/SetViewRefreshMessage.h"
#include "game/messages/SetVisionStateMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "game/messages/StartMissionMessage.h"
#include "game/messages/StoreSelectionGroupMessage.h"
#include "game/messages/SwitchMapMessage.h"
#include "game/messages/TeamBarFlagsMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/messages/TeamInfoFlagMessage.h"
#include "game/messages/TeamInfoValueMessage.h"
#include "game/messages/TeamInfoVoiceMessage.h"
#include "game/messages/ToggleVisionConeMessage.h"
#include "game/messages/VisionStateMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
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
// The braced list lasts only for the call, but the packet receives the addresses of the message
// objects themselves. An object such as CLoadMapMessage's is a function-local static that lives
// until the program exits, so a pointer kept by the packet stays valid.
void RegisterAll(CNetPacket& packet, std::initializer_list<CNetMessage*> messages)
{
  // List position is registration order, so swapping two entries would swap their numbers.
  for (CNetMessage* message : messages) {
    packet.RegisterMessage(message);
  }
}
} // namespace

// Thirty-six numbers are used here, five by the module calls and thirty-one by the list. Counted
// from 12 that ends at 47, and the item-state messages carry on at 48.
void RegisterHostToClientMessages(CNetPacket& hostToPlayer)
{
  // The module calls stand ahead of the list and take 12 to 16. If one of them registered a
  // further message, every host-to-player number after it would move up by one.
  CEntityOrvaneTeamMember::RegisterNetMessages(hostToPlayer);
  CSimpleWarpEffect::RegisterNetMessage(hostToPlayer);
  CSimpleOverlayEffect::RegisterNetMessage(hostToPlayer);
  CModelRenderEffect::RegisterNetMessages(hostToPlayer);
  CEntityAnimatedViewArea::RegisterNetMessage(hostToPlayer);
  // The first entry has number 17. CLoadMapMessage is the eleventh, so it gets 17 + 10 = 27, and
  // CMinimapMarkersMessage, the twenty-eighth, gets 17 + 27 = 44. A new type put in the middle
  // would shift all later ones and make the numbers quoted in their headers wrong.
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

// Each direction has its own count, so the same number means different things: 28 is
// CSwitchMapMessage from the host, but CCancelOrdersMessage, the twenty-sixth entry here, from a
// player.
void RegisterClientToHostMessages(CNetPacket& playerToHost)
{
  // The list starts at 3, so CMouseMoveMessage, the second entry, gets 4 and CMemberClickMessage,
  // the twentieth, gets 3 + 19 = 22.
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

// Run after the game's own and the item-state messages, this gives SelectMission 60, Start 61,
// CChatToClientMessage 62, Countdown 63 and State 64.
void RegisterLobbyMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  RegisterAll(hostToPlayer,
              {&CLobbyMessage::Get(CLobbyMessage::SelectMission), &CLobbyMessage::Get(CLobbyMessage::Start)});
  // CChatMessage is also the nineteenth entry of the game's player-to-host list, with number 21;
  // the header's ranges count it again here as 30. Its place between the two host-to-player calls
  // changes nothing, because it goes into the other packet.
  playerToHost.RegisterMessage(&CChatMessage::GetInstance());
  RegisterAll(hostToPlayer, {&CChatToClientMessage::GetInstance(), &CLobbyMessage::Get(CLobbyMessage::Countdown),
                             &CLobbyMessage::Get(CLobbyMessage::State)});
}

// The five calls share one run of host-to-player numbers, so their order is as fixed as that of
// the entries in a list.
void RegisterScreenMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  RegisterBriefingMessages(hostToPlayer);
  // The only call here that is given both packets, so the player-to-host number 31 comes from it.
  RegisterDebriefingMessages(hostToPlayer, playerToHost);
  RegisterEndGameNetMessage(hostToPlayer);
  RegisterTeamSelectionMessages(hostToPlayer);
  RegisterInGameWindowNetMessage(hostToPlayer);
}
