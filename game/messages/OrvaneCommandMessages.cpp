// The host's side of the player commands: the game's IPlayerCommandHandler,
// which runs each command for its sender on the game dispatching the packet.

#include "game/Orvane.h"

#include "game/flow/ServedGame.h"
#include "game/messages/PlayerCommandHandler.h"
#include "game/messages/RefreshInventoryBarMessage.h"
#include "game/players/GamePlayerTable.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "world/RunningGameScope.h"

#include <cstdint>

namespace
{

// The messages call the operations only for a player of the table (see
// CPlayerCommandMessage::Receive), so they do not ask again.
class COrvaneCommandHandler : public IPlayerCommandHandler
{
public:
  // Every command asks this, then calls one operation for the same player:
  // the sender found here is kept for it and for the packet's next commands
  // (see Sender), so a packet's commands look their sender up once.
  bool IsPlayer(int player) override { return Sender(player).record != nullptr; }
  int GetTeamSize() override
  {
    COrvane* game = Game();
    return game != nullptr ? static_cast<int>(game->GetOrvaneSaveData().GetTeam().GetCurrentTeamSize()) : 0;
  }
  int GetWeaponSettingCount() override { return COrvaneWeaponInventoryItem::GetWeaponSettingList()->GetCount(); }

  void MoveCursor(int x, int y, int player) override
  {
    CGamePlayerRecord* record = Record(player);
    if (record == nullptr) {
      return;
    }
    record->cursorX = x;
    record->cursorY = y;
    // Button 1 (selection drags) first; the first tracker that changes ends it.
    for (int button : {1, 0, 2}) {
      if (record->clickTrackers[button].UpdateDrag(SUiPoint{x, y}, player)) {
        break;
      }
    }
  }

  void PressButton(int button, EButtonEvent event, int x, int y, int player) override
  {
    CGamePlayerRecord* record = Record(player);
    if (record == nullptr || button < 0 || button > 2) {
      return;
    }
    CClickTracker& tracker = record->clickTrackers[button];
    const SUiPoint point{x, y};
    if (event == EButtonEvent::DoubleClick) {
      tracker.DoubleClick(point);
    } else if (event == EButtonEvent::Down) {
      tracker.ButtonDown(point, player);
    } else {
      tracker.ButtonUp(point);
    }
  }

  void SelectItemForPlayer(int item, int player) override
  {
    COrvane* game = Game(player);
    CNetPacket* packet = game != nullptr && Record(player) != nullptr ? HostToPlayer(*game, player) : nullptr;
    if (packet == nullptr) {
      return;
    }
    game->GetRoles().GetItemUse().SelectItemForPlayer(item, player);
    // The refresh is the sender's inventory bar, so it travels to the sender.
    CRefreshInventoryBarMessage::GetInstance().Write(*packet, item != -1);
  }

  void ClickTeamMember(int member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetPlayers().ClickTeamMember(member, add, shift, ctrl, doubleClick, player);
    }
  }

  void SelectWholeTeam(int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetPlayers().SelectWholeTeam(player);
    }
  }

  void StoreSelectionGroup(int group, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetOrvaneSaveData().GetSelections().StoreSelectionGroup(group, player);
    }
  }

  void RecallSelectionGroup(int group, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetOrvaneSaveData().GetSelections().RecallSelectionGroup(group, player);
      game->GetRoles().GetNetMessages().ForwardTeamBarFlags(player);
      game->GetRoles().GetPlayers().RefreshSelection(player);
    }
  }

  void SetSelectedMovementMode(int mode, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetOrvaneSaveData().GetOrders().SetSelectedMovementMode(mode, player);
      game->GetRoles().GetNetMessages().RefreshMoveStateDisplay(player);
    }
  }

  void UseItemOnMember(int member, bool flag, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetPlayerInput().UseItemOnMember(member, flag, player);
    }
  }

  void ToggleMemberVisionCone(bool backwards, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetOrvaneSaveData().GetAlertsAndVision().ToggleMemberVisionCone(backwards, player);
    }
  }

  void CancelOrders(int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetOrvaneSaveData().GetOrders().ClearSelectedOrders(player);
    }
  }

  void SwitchSelectedChargeItems(bool on, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetPlayers().SwitchSelectedChargeItems(on, player);
    }
  }

  void JumpToControlledEntity(int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetPlayers().JumpToControlledEntity(player);
    }
  }

  void SetWeaponSetting(int setting, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetItemUse().SetWeaponSetting(setting, player);
    }
  }

  void SetWeaponSettingPair(bool on, float seconds, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetItemUse().SetWeaponSettingPair(on, seconds, player);
    }
  }

  void RequestViewJumpToMember(int member, int player) override
  {
    COrvane* game = Game(player);
    CGamePlayerRecord* record = Record(player);
    if (game == nullptr || record == nullptr) {
      return;
    }
    CLayerPart* part = game->GetOrvaneSaveData().GetTeam().GetCurrentTeamPart(member);
    if (part == nullptr || part->GetLayer() == nullptr) {
      return;
    }
    SFloatPair centre{0, 0};
    part->GetCenter(centre);
    RequestJump(*record, static_cast<int>(centre.x), static_cast<int>(centre.y), part->GetLayer());
  }

  void RequestJumpToEvent(int player) override
  {
    COrvane* game = Game(player);
    CGamePlayerRecord* record = Record(player);
    if (game == nullptr || record == nullptr) {
      return;
    }
    record->jumpToEventRequest = 1;
    if (player == 0) {
      game->GetRoles().GetProcessRunner().RequestJump();
    }
  }

  void CenterViewAt(float x, float y, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->SetViewCenter(x, y, 0, player);
    }
  }

  void RequestViewJump(int x, int y, int player) override
  {
    COrvane* game = Game(player);
    if (CGamePlayerRecord* record = Record(player)) {
      RequestJump(*record, x, y, game->GetPlayerLayer(player));
    }
  }

  void QueueChatLine(const char* text, int player) override
  {
    CGamePlayerRecord* record = Record(player);
    if (record != nullptr && text != nullptr) {
      record->chatLines.Add(text);
    }
  }

  void SetHoveredMember(int slot, int player) override
  {
    if (CGamePlayerRecord* record = Record(player)) {
      record->hoverState = slot;
    }
  }

  void SetVisionCones(int state, int player) override
  {
    COrvane* game = Game(player);
    CGamePlayerRecord* record = Record(player);
    if (record == nullptr || HostToPlayer(*game, player) == nullptr) {
      return;
    }
    // The live state shows or hides the cone and echoes the state to the player.
    record->visionState = state;
    game->GetOrvaneSaveData().GetAlertsAndVision().SetVisionState(static_cast<std::uint32_t>(state), player);
  }

  void SetScrollDirection(int direction, int player) override
  {
    if (CGamePlayerRecord* record = Record(player)) {
      record->scrollDirection = direction;
    }
  }

  void DestroyByName(const char* name, int player) override
  {
    if (COrvane* game = Game(player)) {
      game->GetRoles().GetItemUse().DestroyByName(name, player);
    }
  }

  void SetViewRefresh(bool refresh, int player) override
  {
    COrvane* game = Game(player);
    if (CPlayerViewRecord* record = game != nullptr ? game->GetPlayerViewTable()->GetAt(player) : nullptr) {
      record->viewDirty = refresh ? 1 : 0;
    }
  }

private:
  // The sender found last: the served game and the sender's record, kept
  // while the same game runs the dispatch, the same player asks and no
  // table's players have changed. A packet's commands all come from one
  // player under one running game, so its first command looks them up and
  // the others compare three words.
  struct SSender {
    CLayerGame* running = nullptr;
    int player = -1;
    std::uint64_t membershipChanges = 0;
    COrvane* game = nullptr;
    CGamePlayerRecord* record = nullptr;
  };

  const SSender& Sender(int player)
  {
    CLayerGame* running = CRunningGameScope::GetGame();
    const std::uint64_t changes = CGamePlayerTable::GetMembershipChanges();
    // Outside a running scope the served game is the application's: it is
    // looked up every time.
    if (running == nullptr || running != m_sender.running || player != m_sender.player ||
        changes != m_sender.membershipChanges) {
      LookUpSender(running, player, changes);
    }
    return m_sender;
  }
  // Out of line: the kept sender's comparison, in every command, then saves
  // the registers the look-up needs.
  [[gnu::noinline]] void LookUpSender(CLayerGame* running, int player, std::uint64_t changes)
  {
    COrvane* game = GetServedOrvane();
    m_sender =
        SSender{running, player, changes, game,
                game != nullptr ? game->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player) : nullptr};
  }
  // The served game, for the operations of a player.
  COrvane* Game(int player) { return Sender(player).game; }
  CGamePlayerRecord* Record(int player) { return Sender(player).record; }
  // The served game, for the limits, which have no player: the sender's
  // while its dispatch runs.
  COrvane* Game()
  {
    CLayerGame* running = CRunningGameScope::GetGame();
    const bool kept = running != nullptr && running == m_sender.running &&
                      CGamePlayerTable::GetMembershipChanges() == m_sender.membershipChanges;
    return kept ? m_sender.game : GetServedOrvane();
  }
  static CNetPacket* HostToPlayer(COrvane& game, int player)
  {
    CPlayerViewRecord* record = game.GetPlayerViewTable()->GetAt(player);
    return record != nullptr ? &record->hostToPlayer : nullptr;
  }
  static void RequestJump(CGamePlayerRecord& record, int x, int y, CLayer* map)
  {
    record.viewJumpRequest = 1;
    record.viewJumpX = x;
    record.viewJumpY = y;
    record.viewJumpMap = map;
  }

  SSender m_sender;
};

COrvaneCommandHandler g_commandHandler;
const bool kCommandHandlerRegistered = (SetPlayerCommandHandler(&g_commandHandler), true);

} // namespace
