// The host's side of the player commands: the game's IPlayerCommandHandler,
// which runs each command for its sender on the game dispatching the packet,
// and the chat relay.

#include "game/Orvane.h"

#include "game/ChatToClientMessage.h"
#include "game/GamePlayerTable.h"
#include "game/PlayerCommandHandler.h"
#include "game/RefreshInventoryBarMessage.h"
#include "game/ServedGame.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"

#include <cstdint>
#include <string>

namespace
{

// Chat lines kept per player between two steps; more are dropped, so one
// player cannot flood the others.
constexpr std::size_t kMaxChatLinesPerStep = 4;

// The messages call the operations only for a player of the table (see
// CPlayerCommandMessage::Receive), so they do not ask again.
class COrvaneCommandHandler : public IPlayerCommandHandler
{
public:
  // Every command asks this, then calls one operation for the same player:
  // the record found here is kept for it and for the packet's next commands
  // while no table's players change, so a packet's commands look their
  // sender up once.
  bool IsPlayer(int player) override { return Record(player) != nullptr; }
  // A team size of 0 stands for no game being served.
  int GetTeamSize() override
  {
    COrvane* game = Game();
    return game != nullptr ? static_cast<int>(game->GetOrvaneSaveData().GetCurrentTeamSize()) : 0;
  }
  int GetWeaponSettingCount() override { return COrvaneWeaponInventoryItem::GetWeaponSettingList()->GetCount(); }

  // Stores the cursor before the trackers run, so the record already holds the new position while
  // a drag is being updated.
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
      // A true result ends the loop: if button 1's tracker changes, those of buttons 0 and 2 are
      // not updated for this move.
      if (record->clickTrackers[button].UpdateDrag(SUiPoint{x, y}, player)) {
        break;
      }
    }
  }

  // The range test keeps the index inside the three trackers, 0 to 2. An event that is neither a
  // double click nor a press is taken as a release, and only the press hands the player on to the
  // tracker.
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
    COrvane* game = Game();
    // Record is asked first, which also proves that the player is in the game's table. Without a
    // packet for the answer the item is not selected either, so the selection and the sender's bar
    // change together or not at all.
    CNetPacket* packet = game != nullptr && Record(player) != nullptr ? HostToPlayer(*game, player) : nullptr;
    if (packet == nullptr) {
      return;
    }
    game->SelectItemForPlayer(item, player);
    // The refresh is the sender's inventory bar, so it travels to the sender.
    CRefreshInventoryBarMessage::GetInstance().Write(*packet, item != -1);
  }

  void ClickTeamMember(int member, bool add, bool shift, bool ctrl, bool doubleClick, int player) override
  {
    if (COrvane* game = Game()) {
      game->ClickTeamMember(member, add, shift, ctrl, doubleClick, player);
    }
  }

  void SelectWholeTeam(int player) override
  {
    if (COrvane* game = Game()) {
      game->SelectWholeTeam(player);
    }
  }

  void StoreSelectionGroup(int group, int player) override
  {
    if (COrvane* game = Game()) {
      game->GetOrvaneSaveData().StoreSelectionGroup(group, player);
    }
  }

  // The group is recalled first, because the two calls after it report the selection as it then
  // stands.
  void RecallSelectionGroup(int group, int player) override
  {
    if (COrvane* game = Game()) {
      game->GetOrvaneSaveData().RecallSelectionGroup(group, player);
      game->ForwardTeamBarFlags(player);
      game->RefreshSelection(player);
    }
  }

  // The live state takes the new mode before the display is refreshed, so the refresh can show it.
  void SetSelectedMovementMode(int mode, int player) override
  {
    if (COrvane* game = Game()) {
      game->GetOrvaneSaveData().SetSelectedMovementMode(mode, player);
      game->RefreshMoveStateDisplay(player);
    }
  }

  void UseItemOnMember(int member, bool flag, int player) override
  {
    if (COrvane* game = Game()) {
      game->UseItemOnMember(member, flag, player);
    }
  }

  void ToggleMemberVisionCone(bool backwards, int player) override
  {
    if (COrvane* game = Game()) {
      game->GetOrvaneSaveData().ToggleMemberVisionCone(backwards, player);
    }
  }

  void CancelOrders(int player) override
  {
    if (COrvane* game = Game()) {
      game->GetOrvaneSaveData().ClearSelectedOrders(player);
    }
  }

  void SwitchSelectedChargeItems(bool on, int player) override
  {
    if (COrvane* game = Game()) {
      game->SwitchSelectedChargeItems(on, player);
    }
  }

  void JumpToControlledEntity(int player) override
  {
    if (COrvane* game = Game()) {
      game->JumpToControlledEntity(player);
    }
  }

  void SetWeaponSetting(int setting, int player) override
  {
    if (COrvane* game = Game()) {
      game->SetWeaponSetting(setting, player);
    }
  }

  void SetWeaponSettingPair(bool on, float seconds, int player) override
  {
    if (COrvane* game = Game()) {
      game->SetWeaponSettingPair(on, seconds, player);
    }
  }

  // Asks for a jump to the centre of a team member's part on the map that part is on, which may
  // differ from the one the player is viewing. A member without a part, or whose part is on no
  // layer, leaves any earlier request untouched.
  void RequestViewJumpToMember(int member, int player) override
  {
    COrvane* game = Game();
    CGamePlayerRecord* record = Record(player);
    if (game == nullptr || record == nullptr) {
      return;
    }
    CLayerPart* part = game->GetOrvaneSaveData().GetCurrentTeamPart(member);
    if (part == nullptr || part->GetLayer() == nullptr) {
      return;
    }
    SFloatPair centre{0, 0};
    part->GetCenter(centre);
    // The casts drop the fraction, so a centre at 103.9, 57.2 asks for 103, 57.
    RequestJump(*record, static_cast<int>(centre.x), static_cast<int>(centre.y), part->GetLayer());
  }

  void RequestJumpToEvent(int player) override
  {
    COrvane* game = Game();
    CGamePlayerRecord* record = Record(player);
    if (game == nullptr || record == nullptr) {
      return;
    }
    // The request is noted for whichever player sent it; player 0 also has the jump sent at once.
    record->jumpToEventRequest = 1;
    if (player == 0) {
      game->SendJumpToEvent();
    }
  }

  void CenterViewAt(float x, float y, int player) override
  {
    if (COrvane* game = Game()) {
      game->SetViewCenter(x, y, 0, player);
    }
  }

  void RequestViewJump(int x, int y, int player) override
  {
    COrvane* game = Game();
    // A record is found only while a game is served, so game needs no test of its own here. The
    // jump stays on the layer the player already has.
    if (CGamePlayerRecord* record = Record(player)) {
      RequestJump(*record, x, y, game->GetPlayerLayer(player));
    }
  }

  void QueueChatLine(const char* text, int player) override
  {
    CGamePlayerRecord* record = Record(player);
    // With the limit at 4, a fifth line arriving before the relay empties the list is dropped. The
    // text is copied into a string, so the caller's buffer may go afterwards; it must not be null.
    if (record != nullptr && record->chatLines.size() < kMaxChatLinesPerStep) {
      record->chatLines.emplace_back(text);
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
    COrvane* game = Game();
    CGamePlayerRecord* record = Record(player);
    // The record is tested first: a null game gives a null record, so the game is not dereferenced
    // without one. A player without a view record changes nothing.
    if (record == nullptr || HostToPlayer(*game, player) == nullptr) {
      return;
    }
    // The live state shows or hides the cone and echoes the state to the player.
    record->visionState = state;
    game->GetOrvaneSaveData().SetVisionState(static_cast<std::uint32_t>(state), player);
  }

  void SetScrollDirection(int direction, int player) override
  {
    if (CGamePlayerRecord* record = Record(player)) {
      record->scrollDirection = direction;
    }
  }

  void DestroyByName(const char* name, int player) override
  {
    if (COrvane* game = Game()) {
      game->DestroyByName(name, player);
    }
  }

  void SetViewRefresh(bool refresh, int player) override
  {
    COrvane* game = Game();
    // The flag lives in the view table's record and not in the game record, so this goes past
    // Record and its kept sender.
    if (CPlayerViewRecord* record = game != nullptr ? game->GetPlayerViewTable()->GetAt(player) : nullptr) {
      record->viewDirty = refresh ? 1 : 0;
    }
  }

private:
  // The sender found last; its record is used only while the same game is
  // served, the same player asks and no table's players have changed.
  struct SSender {
    // The null game makes the first lookup miss, since Record compares only after it has found a
    // served game.
    COrvane* game = nullptr;
    int player = -1;
    std::uint64_t membershipChanges = 0;
    CGamePlayerRecord* record = nullptr;
  };

  static COrvane* Game() { return GetServedOrvane(); }
  // Looks the player up again when the game, the player or the membership count differs from the
  // last call. A failed lookup is kept too: a number outside the table goes on giving null until
  // one of the three changes. The count matters because the kept pointer could otherwise outlive
  // the record it points to.
  CGamePlayerRecord* Record(int player)
  {
    COrvane* game = Game();
    if (game == nullptr) {
      return nullptr;
    }
    const std::uint64_t changes = CGamePlayerTable::GetMembershipChanges();
    if (game != m_sender.game || player != m_sender.player || changes != m_sender.membershipChanges) {
      m_sender = SSender{game, player, changes, game->GetPlayerTable()->GetGameRecord(player)};
    }
    return m_sender.record;
  }
  // The packet is a member of the view record, so the pointer is good only as long as that record;
  // null means the player has none.
  static CNetPacket* HostToPlayer(COrvane& game, int player)
  {
    CPlayerViewRecord* record = game.GetPlayerViewTable()->GetAt(player);
    return record != nullptr ? &record->hostToPlayer : nullptr;
  }
  // Only notes the jump in the record and moves no view itself. There is room for one request, so
  // a second call overwrites the first.
  static void RequestJump(CGamePlayerRecord& record, int x, int y, CLayer* map)
  {
    record.viewJumpRequest = 1;
    record.viewJumpX = x;
    record.viewJumpY = y;
    record.viewJumpMap = map;
  }

  // One entry serves all players, so commands from alternating senders are looked up each time.
  SSender m_sender;
};

COrvaneCommandHandler g_commandHandler;
// The comma expression lets the registration run while this constant is initialised. The handler
// is defined above it, and its static lifetime keeps the registered pointer good while the program
// runs.
const bool kCommandHandlerRegistered = (SetPlayerCommandHandler(&g_commandHandler), true);

} // namespace

void COrvane::RelayChatLines(int player)
{
  CGamePlayerRecord* record = GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr) {
    return;
  }
  std::vector<std::string> lines;
  // The swap empties the record's list before anything is sent, so the next step's allowance of 4
  // starts afresh and the loop walks a list that nothing else can change.
  lines.swap(record->chatLines);
  for (const std::string& line : lines) {
    BroadcastChatLine(line.c_str(), player);
  }
}

// Puts the sender's name, taken from the network slot, in front of the text: "Ann" and "hello"
// give "Ann: hello". Nothing is sent without a session or when the sender's slot is not in use.
void COrvane::BroadcastChatLine(const char* text, int player)
{
  CNetSession* session = GetNetSession();
  CPlayerViewTable* table = GetPlayerViewTable();
  const CPlayerViewRecord* sender = table->GetAt(player);
  if (session == nullptr || sender == nullptr || !session->IsSlotInUse(sender->networkId)) {
    return;
  }
  const std::string line = std::string(session->GetSlotName(sender->networkId)) + ": " + (text != nullptr ? text : "");
  // The loop covers the whole view table, so the sender gets the line back as well.
  for (int i = 0; i < table->GetCount(); ++i) {
    CChatToClientMessage::GetInstance().Write(table->GetAt(i)->hostToPlayer, line.c_str());
  }
}
