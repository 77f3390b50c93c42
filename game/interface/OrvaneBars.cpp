// The in-game bars on every machine: what their clicks send to the host,
// and the host's reports that fill them.

#include "game/Orvane.h"

#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/windows/ChatInputLine.h"
#include "frontend/windows/ChatOutputList.h"
#include "frontend/windows/DialogWindow.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/messages/CenterOnMemberMessage.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/MemberClickMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "rules/DialogScript.h"

#include <algorithm>

namespace
{
// Record 0's packet to the host while a map is played; null otherwise.
CNetPacket* LocalCommandPacket(COrvane& game)
{
  CPlayerViewRecord* view = game.GetPlayerViewTable()->GetAt(0);
  return game.IsPlayingInGame() && view != nullptr ? &view->playerToHost : nullptr;
}

// The local player's chosen item: kept in its record, and its panel shown in
// the info bar, whose buttons work the item.
void SetLocalChosenItem(COrvane& game, int definition)
{
  if (CGamePlayerRecord* record = game.GetPlayers().GetPlayerTable()->GetGameRecord(0)) {
    record->selectedItem = definition;
  }
  if (auto* bar = dynamic_cast<CInfoBarWindow*>(game.GetInfoBar())) {
    bar->ShowItem(definition);
  }
}

// Each bar goes when a new one is made: deleting the old one (its parent,
// the root, lets go of it at once) leaves the new one the game's.
template <class TBar> TBar* MakeBar(TBar* previous)
{
  if (previous != nullptr) {
    previous->Destroy();
  }
  auto* bar = new TBar(nullptr);
  if (!OpenTopLevelWindow(bar)) {
    delete bar;
    return nullptr;
  }
  return bar;
}
} // namespace

void COrvane::SendTeamBarClick(int slot, bool add, bool shift, bool ctrl, bool doubleClick)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CMemberOrderMessage::GetInstance().Write(*packet, slot, add, shift, ctrl, doubleClick);
  }
}

void COrvane::SendViewJumpToMember(int slot)
{
  CNetPacket* packet = LocalCommandPacket(*this);
  if (packet != nullptr && slot >= 0 && slot < 256) {
    CCenterOnMemberMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(slot));
  }
}

void COrvane::SendUseItemOnMember(int slot, bool doubleClick)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CMemberClickMessage::GetInstance().Write(*packet, slot, doubleClick);
  }
}

void COrvane::SendTeamBarHover(int slot)
{
  CNetPacket* packet = LocalCommandPacket(*this);
  CGamePlayerRecord* record = GetPlayers().GetPlayerTable()->GetGameRecord(0);
  if (packet != nullptr && record != nullptr) {
    CTeamBarHoverMessage::GetInstance().Write(*packet, *record, slot);
  }
}

void COrvane::SendSelectItem(int definition)
{
  if (CNetPacket* packet = LocalCommandPacket(*this)) {
    CSelectItemMessage::GetInstance().Write(*packet, definition);
  }
}

void COrvane::ShowDialogText(const CDialogLine* line, const char* voicePath, int icon)
{
  CDialogWindow* window = GetGameDialogWindow();
  if (window == nullptr) {
    return;
  }
  if (line == nullptr) {
    window->ClearInfoTime();
    return;
  }
  m_saveData->GetTexts().SetInfoTextRef(line, static_cast<std::uint32_t>(icon), this);
  window->ShowLine(voicePath != nullptr ? voicePath : "");
}

void COrvane::SetTeamBarFlags(int selectedBits, int voiceBits)
{
  if (CInventoryBar* inventoryBar = GetGameInventoryBar()) {
    inventoryBar->ClearItems();
  }
  CTeamBar* teamBar = GetGameTeamBar();
  if (teamBar == nullptr) {
    return;
  }
  // One bit per slot: a byte's worth of members.
  const int slots = std::min(teamBar->GetSlotCount(), 8);
  for (int slot = 0; slot < slots; ++slot) {
    teamBar->SetMemberSelected(slot, (selectedBits >> slot & 1) != 0, (voiceBits >> slot & 1) != 0);
  }
}

void COrvane::ShowInventoryOf(const std::vector<SInventoryBarItem>& items, int definition)
{
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->SetItems(items);
    if (definition != -1) {
      bar->ScrollTo(definition);
    }
  }
  SetLocalChosenItem(*this, definition);
}

void COrvane::SelectInventorySlot(const std::vector<SInventoryBarItem>& items, int definition)
{
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->SelectItems(items, definition);
  }
  SetLocalChosenItem(*this, definition);
}

void COrvane::RefreshInventoryBar(bool enabled)
{
  CInventoryBar* bar = GetGameInventoryBar();
  if (bar == nullptr) {
    return;
  }
  bar->SetEnabled(enabled);
  const int chosen = bar->GetSelectedItem();
  if (enabled && chosen != -1) {
    bar->ScrollTo(chosen);
  }
}

void COrvane::CreateGameBars()
{
  MakeBar<CInventoryBar>(GetGameInventoryBar());
  MakeBar<CTeamBar>(GetGameTeamBar());
}

void COrvane::CreateChatWindows()
{
  for (CJWindow* window : {static_cast<CJWindow*>(MakeBar<CChatInputLine>(GetGameChatInputLine())),
                           static_cast<CJWindow*>(MakeBar<CChatOutputList>(GetGameChatOutputList()))}) {
    if (window != nullptr) {
      window->Show(false);
    }
  }
  SetChatInputLine(GetGameChatInputLine());
}

void COrvane::DestroyChatWindows()
{
  SetChatInputLine(nullptr);
  for (CJWindow* window :
       {static_cast<CJWindow*>(GetGameChatInputLine()), static_cast<CJWindow*>(GetGameChatOutputList())}) {
    if (window != nullptr) {
      window->Destroy();
    }
  }
}

void COrvane::SendChatText(const char* text)
{
  // Unlike the commands, chat goes out whether or not a map is in play.
  if (CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(0)) {
    CChatMessage::GetInstance().Write(view->playerToHost, text);
  }
}
