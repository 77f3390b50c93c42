// The player's side of the host's reports: the game's IHostReportHandler,
// which shows each report on the game dispatching the packet.

#include "game/Orvane.h"

#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/windows/DialogWindow.h"
#include "game/flow/ServedGame.h"
#include "game/messages/HostReportHandler.h"
#include "game/players/GamePlayerTable.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGameMessages.h"

#include <algorithm>

namespace
{

// Holds no data of its own: the game is looked up at call time, so one object serves whichever
// game is dispatching. What the interface reads later goes into that game's SOrvaneReportState,
// and what a bar, window or team record shows is handed on at once. Player index 0 here means this
// machine's own player.
class COrvaneReportHandler : public IHostReportHandler
{
public:
  // Read from the global definition list, so it has an answer even while no game is served.
  int GetItemDefinitionCount() override { return GetInventoryDefinitionList()->GetCount(); }
  int GetRosterSize() override
  {
    COrvane* game = Game();
    // Without a game the roster counts as empty.
    return game != nullptr ? game->GetOrvaneSaveData().GetTeam().GetRosterCount() : 0;
  }
  bool IsKnownMap(const char* name) override
  {
    COrvane* game = Game();
    // A map already loaded as a layer is known without a look at the files.
    return game != nullptr && (game->FindLayerByFileName(name) != nullptr || game->MapFileExists(name));
  }

  void SetCursorByIndex(int index, const char* name) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().GetReportState().cursorIndex = index;
      game->GetRoles().GetNetMessages().GetReportState().cursorName = name;
      game->SetCursorByIndex(index, name);
    }
  }
  void ShowSelectionBox(int left, int top, int right, int bottom) override
  {
    if (COrvane* game = Game()) {
      SOrvaneReportState& state = game->GetRoles().GetNetMessages().GetReportState();
      state.selectionBox[0] = left;
      state.selectionBox[1] = top;
      state.selectionBox[2] = right;
      state.selectionBox[3] = bottom;
      state.selectionBoxShown = true;
    }
  }
  void HideSelectionBox() override
  {
    if (COrvane* game = Game()) {
      // The corners keep their last values, so readers must test selectionBoxShown before using
      // them.
      game->GetRoles().GetNetMessages().GetReportState().selectionBoxShown = false;
    }
  }
  void ShowInventory(const std::vector<SInventoryEntry>& items, bool show, int selected) override
  {
    if (COrvane* game = Game()) {
      SOrvaneReportState& state = game->GetRoles().GetNetMessages().GetReportState();
      state.inventory = items;
      state.inventoryShown = show;
      state.inventorySelected = selected;
      SetChosenItem(*game, selected);
      // The bar takes its own item type, so the entries are converted one for one, in the same
      // order.
      std::vector<SInventoryBarItem> listed;
      listed.reserve(items.size());
      for (const SInventoryEntry& item : items) {
        listed.push_back(SInventoryBarItem{item.quantity, item.definition});
      }
      // True puts up the whole strip with this selection; false only moves the selection within
      // the listed items.
      if (show) {
        game->GetRoles().GetBars().ShowInventoryOf(listed, selected);
      } else {
        game->GetRoles().GetBars().SelectInventorySlot(listed, selected);
      }
    }
  }
  void SetSelectedItemIndex(int item) override
  {
    if (COrvane* game = Game()) {
      // Follows the same path as the choice in ShowInventory, but leaves the strip's items as they
      // are.
      SetChosenItem(*game, item);
    }
  }
  // The chosen item's information is done with: its item-state copy goes.
  void CloseMessageWindow() override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetInfoItemSide().SetInfoItem(nullptr);
    }
  }
  void SetTeamBarFlags(int selectedBits, int voiceBits) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().GetReportState().inventory.clear();
      game->GetRoles().GetNetMessages().GetReportState().teamBarSelected = selectedBits;
      game->GetRoles().GetNetMessages().GetReportState().teamBarVoice = voiceBits;
      game->GetRoles().GetBars().SetTeamBarFlags(selectedBits, voiceBits);
    }
  }
  void PreloadMemberData(int member) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetSquad().PreloadMemberData(member);
    }
  }
  void ForgetPreloadedMember(int member) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetSquad().ForgetPreloadedMember(member);
    }
  }
  void SetMemberInfoFlag(int member, bool flag) override
  {
    // The record is found by member alone, without going through Game(); a member without one is
    // ignored.
    if (CClientTeamInfo* record = GetClientTeamInfo(member)) {
      record->SetHovering(flag);
    }
  }
  void ShowMemberDamage(int member, float fraction, bool show) override
  {
    if (CClientTeamInfo* record = GetClientTeamInfo(member)) {
      record->ShowDamage(fraction, show);
    }
  }
  void PreloadClientMemberData(int member) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetSquad().PreloadClientMemberData(member);
    }
  }
  // Kind -1, or a field the list does not hold, is the generic response.
  void PlayMemberResponse(int member, int kind) override
  {
    if (CClientTeamInfo* record = GetClientTeamInfo(member)) {
      record->PlayFailResponse(kind);
    }
  }
  // The member speaks the info sound named after the item definition.
  void PlayMemberVoice(int member, int item) override
  {
    CClientTeamInfo* record = GetClientTeamInfo(member);
    CObjectFileTable& definitions = GetInventoryDefinitionTable();
    // The index must be tested before GetName: with 10 entries, 0 to 9 speak, while -1 and 10 are
    // ignored.
    if (record != nullptr && item >= 0 && item < definitions.GetEntryCount()) {
      record->PlayVoiceFile(definitions.GetName(item));
    }
  }

  void LoadMap(const char* name, bool switchTo) override
  {
    COrvane* game = Game();
    if (game == nullptr) {
      return;
    }
    // Three cases follow: the map is already loaded, it must be loaded and switched to, or it is
    // only loaded ahead. All of them end in the ready reply below.
    CLayer* layer = game->FindLayerByFileName(name);
    // A map already here is reported to the host at once with the map-ready message; the switch
    // and the ready reply still follow, so the host then gets both messages.
    if (layer != nullptr) {
      if (CNetPacket* packet = game->GetPlayerViewTable()->GetPlayerToHostPacket(0)) {
        packet->WriteMessageType(&GetMapReadyMessage());
      }
    } else if (switchTo) {
      layer = game->LoadLayerForAllPlayers(name, nullptr);
    } else {
      layer = game->LoadLayer(name, nullptr);
      // A map loaded ahead is added to the game and preloaded while the player stays on the
      // present layer. A failed load leaves the pointer null and nothing is added.
      if (layer != nullptr) {
        game->AddLayer(layer);
        game->PreloadMap(layer);
      }
    }
    // After a failed load the player keeps the layer shown until now.
    if (switchTo && layer != nullptr) {
      game->SetPlayerLayer(layer, 0);
    }
    // The host holds its step from its map message on until it hears this
    // player is ready again: said once the map is here (or could not be
    // loaded, which would otherwise stop the game for both).
    if (CNetPacket* packet = game->GetPlayerViewTable()->GetPlayerToHostPacket(0)) {
      packet->WriteMessageType(&GetReadyReplyMessage());
    }
  }
  void ShowDialogLine(int script, int line, int member, int icon) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetDialogLines().ShowDialogLine(script, line, member, icon);
    }
  }
  void SetInfoText(const char* text, int icon) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().SetInfoText(text, icon);
    }
  }
  void QueueTextLine(const char* text) override
  {
    if (COrvane* game = Game()) {
      // Only queued here; DeliverTextLines hands it to the line handler later.
      game->GetRoles().GetNetMessages().QueueTextLine(text);
    }
  }
  void StartMission(const char* map, const char* spawn, const std::vector<int>& members) override
  {
    // Every machine (the host through its own record 0) rebuilds the team
    // and starts the map at its next step.
    if (COrvane* game = Game()) {
      game->GetRoles().GetSquad().ResetTeam(members);
      game->GetRoles().GetRequests().RequestNewGame(map, spawn);
    }
  }
  void PreloadTeam(const std::vector<int>& members) override
  {
    if (COrvane* game = Game()) {
      // The current members are dropped before the listed ones are preloaded, so the old team does
      // not linger beside the new one. An empty list just clears the team.
      game->GetOrvaneSaveData().GetTeam().ClearCurrentTeamMembers();
      for (int member : members) {
        game->GetRoles().GetSquad().PreloadMemberData(member);
      }
    }
  }
  void SetDisplayedMissionTime(float seconds) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().GetReportState().displayedMissionTime = seconds;
    }
  }
  void SetPausedByHost(bool paused) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().GetReportState().pausedByHost = paused;
    }
  }
  void SetVisionState(int state) override
  {
    COrvane* game = Game();
    // A missing game and a missing record both end up as null here, so one test covers the two.
    if (CGamePlayerRecord* record =
            game != nullptr ? game->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0) : nullptr) {
      record->visionState = state;
    }
  }
  void RefreshInventoryBar(bool enabled) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetNetMessages().GetReportState().inventoryEnabled = enabled;
      game->GetRoles().GetBars().RefreshInventoryBar(enabled);
    }
  }
  void SetMinimapMarkers(const std::uint8_t* bytes, std::size_t count) override
  {
    if (COrvane* game = Game()) {
      // The bytes are copied and replace all earlier markers, so the caller's buffer need not
      // outlive the call; a count of 0 empties the list.
      game->GetRoles().GetNetMessages().GetReportState().minimapMarkers.assign(bytes, bytes + count);
    }
  }
  void SetOmnivexText(const char* text) override
  {
    if (COrvane* game = Game()) {
      game->GetRoles().GetInfoItemSide().SetOmnivexText(text);
    }
  }
  void SetButtonState(int kind, bool state) override
  {
    if (COrvane* game = Game()) {
      // The pair mirrors what RefreshMoveStateDisplay works out on the host: the first selected
      // walker's move state, and whether another walker differs from it.
      game->GetRoles().GetNetMessages().GetReportState().buttonKind = kind;
      game->GetRoles().GetNetMessages().GetReportState().buttonMixed = state;
    }
  }

private:
  // Null while no game is served, so callers must test the result, and should ask again on each
  // report instead of keeping the pointer.
  static COrvane* Game() { return GetServedOrvane(); }
  // The chosen item is kept in the player's record and its panel shown in
  // the info bar.
  static void SetChosenItem(COrvane& game, int item)
  {
    if (CGamePlayerRecord* record = game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0)) {
      record->selectedItem = item;
    }
    // The cast gives null when there is no info bar or it is another kind of window; the record
    // above has its new item either way.
    if (auto* bar = dynamic_cast<CInfoBarWindow*>(game.GetRoles().GetBars().GetInfoBar())) {
      bar->ShowItem(item);
    }
  }
};

COrvaneReportHandler g_reportHandler;
// The comma expression is there for its side effect: initialising this constant registers the
// handler during static initialisation, before any report can need it. It must stay below
// g_reportHandler, since objects in one source file are initialised in the order they are defined.
const bool kReportHandlerRegistered = (SetHostReportHandler(&g_reportHandler), true);

} // namespace

// Passes the step time on to the free function of the same name. The leading :: is needed: without
// it the call would find this member again and recurse without end.
void COrvane::UpdateClientTeamInfos(float seconds)
{
  ::UpdateClientTeamInfos(seconds);
}
