// The host's processing of one player's input each step: the minimap sent
// with the view, view jumps, the waits for the other players and for a
// running process, scrolling, the part under the cursor with the cursor and
// hover label it gives, the squad member shown as hovered on the team bar,
// then the orders the player's buttons give.

#include "game/input/OrvanePlayerInput.h"

#include "game/Orvane.h"

#include "entities/EntityAnimatedClient.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityWalking.h"
#include "frontend/windows/DialogWindow.h"
#include "game/input/HoverCursorHandler.h"
#include "game/input/HoverPick.h"
#include "game/messages/SetCursorMessage.h"
#include "game/messages/TeamInfoFlagMessage.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/Model.h"
#include "items/ProcessListAI.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/TargetNames.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "world/MinimapCache.h"

#include <cmath>

namespace
{

// Drops the clicks gathered while a player's input is held back, so that they don't turn into
// orders in the first step after the wait.
void ClearClickTrackers(CGamePlayerRecord& record)
{
  for (CClickTracker& tracker : record.clickTrackers) {
    tracker.ClearClicks();
  }
}

// Network peers' figures and view cones show another machine's state: the
// cursor over them is over what lies beneath.
bool IsPickable(const CLayerPart* part)
{
  return part != nullptr && dynamic_cast<const CEntityAnimatedClient*>(part) == nullptr &&
         dynamic_cast<const CEntityAnimatedViewArea*>(part) == nullptr;
}

} // namespace

// Noises, the map and a view jump come before the two early returns, so a waiting player still
// gets them. Skip requests, scrolling, hover and orders come after and are held back.
void COrvanePlayerInput::ProcessPlayerInput(float seconds, int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr || !m_game.IsGameStarted() || !m_game.IsInPlay()) {
    return;
  }
  ForwardNoises(player);
  SendPlayerMap(player);
  PerformViewJump(*record, player);
  // While anyone is not ready, the clock is written back to 0 in each such step, so no time builds
  // up during the wait.
  if (!m_game.AllPlayersReady()) {
    ClearClickTrackers(*record);
    *m_game.GetClock() = 0.0;
    return;
  }
  if (m_game.GetRoles().GetProcessRunner().GetActive() != nullptr) {
    ClearClickTrackers(*record);
    // Each player has a call of this function, so only player 0's drives the process. Otherwise it
    // would advance by the step's seconds once for every player.
    if (player == 0) {
      m_game.GetRoles().GetProcessRunner().Drive(seconds);
    }
    // A skip asked for during the process is dropped here, or ServeSkipRequest would act on it in
    // the first step after the process ends.
    record->jumpToEventRequest = 0;
    return;
  }
  ServeSkipRequest(*record, player);
  // The view moves before the hover pick, because the pick turns the cursor's screen position into
  // a map point. In the other order the part and the orders would use the point from before the
  // scroll.
  m_game.GetRoles().GetScrolling().ScrollView(seconds, player);
  SFloatPair mapPoint{0, 0};
  CLayerPart* picked = UpdatePlayerHover(*record, player, mapPoint);
  ProcessOrderInput(player, picked, mapPoint);
  m_game.GetRoles().GetNetMessages().RelayChatLines(player);
}

void COrvanePlayerInput::ForwardNoises(int player)
{
  if (m_game.IsInPlay()) {
    m_game.RunAsCurrentGame(
        [&] { m_game.GetOrvaneSaveData().GetNoise().ForwardToNoiseManager(m_game.GetPacketToPlayer(player)); });
  }
}

// The layer's minimap is built and sent only while the view is marked dirty, and building has to
// come first. The points go out on each call, even when the player has no view record. The mark is
// only read here, not cleared.
void COrvanePlayerInput::SendPlayerMap(int player)
{
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(player);
  if (view != nullptr && view->viewDirty != 0) {
    CMinimapCache& cache = GetMinimapCache();
    m_game.RunAsCurrentGame([&] {
      cache.BuildLayer(view->layerIndex);
      cache.SendLayer(player, view->layerIndex);
    });
  }
  m_game.GetRoles().GetMinimap().SendMinimapPoints(player);
}

void COrvanePlayerInput::PerformViewJump(CGamePlayerRecord& record, int player)
{
  if (record.viewJumpRequest == 0) {
    return;
  }
  // The request and its map pointer are taken off the record before the view moves, so the jump
  // happens once and the record keeps no pointer to the layer.
  record.viewJumpRequest = 0;
  CLayer* map = record.viewJumpMap;
  record.viewJumpMap = nullptr;
  // A null map means a jump within the layer the player already sees. A different layer is set
  // before the centring, since the coordinates belong to that map.
  if (map != nullptr && map != m_game.GetPlayerLayer(player)) {
    m_game.SetPlayerLayer(map, player);
  }
  m_game.SetViewCenter(static_cast<float>(record.viewJumpX), static_cast<float>(record.viewJumpY), 0, player);
}

void COrvanePlayerInput::ServeSkipRequest(CGamePlayerRecord& record, int player)
{
  if (record.jumpToEventRequest == 0) {
    return;
  }
  record.jumpToEventRequest = 0;
  // A line being spoken is skipped first (only the local player may skip
  // it, for everybody); otherwise the view goes to the player's alert.
  CDialogWindow* dialog = m_game.GetRoles().GetDialogLines().GetDialogWindow();
  // A visible line uses up the request for every player: a remote player's press neither skips the
  // line nor goes on to the alert.
  if (dialog != nullptr && dialog->IsVisible()) {
    if (player == 0) {
      for (int i = 0; i < m_game.GetPlayerViewTable()->GetCount(); ++i) {
        m_game.SendDialogLine(-1, -1, -1, -1, i);
      }
    }
    return;
  }
  JumpToCurrentAlert(player);
}

void COrvanePlayerInput::JumpToCurrentAlert(int player)
{
  CEntityCharacter* alert = m_game.GetOrvaneSaveData().GetAlertsAndVision().GetCurrentAlert(player);
  CLayer* map = alert != nullptr ? alert->GetLayer() : nullptr;
  // An alert that has no layer returns before ClearCurrentAlert, so it stays current and a later
  // request can still go to it.
  if (map == nullptr) {
    return;
  }
  SFloatPair centre{0.0f, 0.0f};
  alert->GetCenter(centre);
  if (map != m_game.GetPlayerLayer(player)) {
    m_game.SetPlayerLayer(map, player);
  }
  m_game.SetViewCenter(centre.x, centre.y, 0, player);
  m_game.GetOrvaneSaveData().GetAlertsAndVision().ClearCurrentAlert(player);
}

// Without a layer the part is null and the map point keeps the raw cursor position. The cursor and
// the hovered member are still updated, so what was shown for an earlier part is taken back.
CLayerPart* COrvanePlayerInput::UpdatePlayerHover(CGamePlayerRecord& record, int player, SFloatPair& mapPointOut)
{
  CLayer* layer = m_game.GetPlayerLayer(player);
  SIntPair mapPoint{record.cursorX, record.cursorY};
  CLayerPart* part = nullptr;
  if (layer != nullptr) {
    m_game.ScreenToMap(layer, SIntPair{record.cursorX, record.cursorY}, mapPoint, player);
    part = PickHoverPart(*layer, mapPoint.x, mapPoint.y);
    if (!IsPickable(part)) {
      part = nullptr;
    }
  }
  UpdatePlayerCursor(record.cursorX, record.cursorY, part, mapPoint, player);
  UpdateHoveredMember(record, part, player);
  mapPointOut = SFloatPair{static_cast<float>(mapPoint.x), static_cast<float>(mapPoint.y)};
  return part;
}

CLayerPart* COrvanePlayerInput::PickHoverPart(CLayer& layer, int x, int y)
{
  static CHoverPick pick;
  CLayerPart* part = pick.PickInLayer(layer, x, y);
  const CProcessListAI* processes = part != nullptr ? CHoverPick::FindProcessList(part) : nullptr;
  const char* hotSpotName = processes != nullptr ? processes->GetHotSpot() : nullptr;
  // Without a process list or a hot spot name, the whole part counts as hovered.
  if (hotSpotName == nullptr || hotSpotName[0] == '\0') {
    return part;
  }
  // Only the hot spot's own shape counts as hovering over the part.
  CLayerPart* hotSpot = FindSingleTarget(&layer, hotSpotName, part, part, nullptr, nullptr, false, nullptr);
  // A named hot spot that isn't found leaves the part hovered as a whole. Only a spot that is
  // found and whose shape misses the point turns the result into null.
  if (hotSpot != nullptr && !hotSpot->HitTest(x, y, ShapeKindShape)) {
    return nullptr;
  }
  return part;
}

void COrvanePlayerInput::UpdatePlayerCursor(int screenX, int screenY, CLayerPart* part, const SIntPair& /*mapPoint*/,
                                            int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(player);
  if (record == nullptr || view == nullptr) {
    return;
  }
  const SScrollRegion* region = m_game.GetRoles().GetScrolling().GetScrollRegions().At(screenX, screenY);
  int cursor = -1;
  std::string name;
  // A scroll region wins over whatever part lies below it, and the hover name then stays empty.
  if (region != nullptr) {
    cursor = region->cursorIndex;
  } else {
    const std::vector<CLayerPart*> team = m_game.GetOrvaneSaveData().GetCurrentTeam();
    // With a team of 4, a hoverState of 0 to 3 puts that member in place of the part, while -1 or
    // 4 leaves the part alone. The change is local: the caller's picked part, used for orders and
    // the hovered member, stays the one under the cursor.
    if (record->hoverState >= 0 && record->hoverState < static_cast<int>(team.size())) {
      part = team[static_cast<std::size_t>(record->hoverState)];
    }
    cursor = ChooseHoverCursor(part, player);
    name = GetHoverName(part);
  }
  CSetCursorMessage::GetInstance().Write(view->hostToPlayer, *record, cursor, name.c_str());
}

// The request carries the point (0, 0), so the choice rests on the part, the chosen item and the
// player, not on where over the part the cursor is.
int COrvanePlayerInput::ChooseHoverCursor(CLayerPart* part, int player)
{
  static CHoverCursorHandler s_cursorHandler;
  const SOrderRequest request{part, m_game.GetRoles().GetItemUse().GetChosenItem(player), SFloatPair{0, 0}, player,
                              false};
  return s_cursorHandler.Choose(m_game, request, m_game.GetPlayerLayer(player) != nullptr);
}

std::string COrvanePlayerInput::GetHoverName(const CLayerPart* part)
{
  // Squad members are tested before walking entities, because a member that is also a
  // CEntityWalking would otherwise get the empty label.
  if (const auto* member = dynamic_cast<const CEntityOrvaneTeamMember*>(part)) {
    CRefString name;
    if (const CTeamMemberInfo* info = member->GetTeamMemberData()) {
      info->GetFullName(name);
    }
    // A std::string must not be built from a null pointer, so a missing text becomes an empty
    // string.
    return name.GetText() != nullptr ? name.GetText() : "";
  }
  if (dynamic_cast<const CEntityWalking*>(part) != nullptr) {
    return "";
  }
  // A null part ends up here too: each dynamic_cast of null gives null, and the result is an empty
  // name.
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  const char* printable = model != nullptr ? model->GetPrintableName() : nullptr;
  return printable != nullptr ? printable : "";
}

void COrvanePlayerInput::UpdateHoveredMember(CGamePlayerRecord& record, CLayerPart* part, int player)
{
  const auto* member = dynamic_cast<const CEntityOrvaneTeamMember*>(part);
  const int index = member != nullptr ? member->GetTeamMemberIndex() : -1;
  // An index of -1 stands for no member, and messages are written only on a change. Going from
  // member 2 to 0 writes 2 off and then 0 on; going from 2 to none writes only 2 off.
  if (index == record.hoveredMember) {
    return;
  }
  CNetPacket& packet = m_game.GetPlayerViewTable()->GetAt(player)->hostToPlayer;
  if (record.hoveredMember != -1) {
    CTeamInfoFlagMessage::GetInstance().Write(packet, record.hoveredMember, false);
  }
  if (index != -1) {
    CTeamInfoFlagMessage::GetInstance().Write(packet, index, true);
  }
  record.hoveredMember = index;
}
