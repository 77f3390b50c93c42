// The in-game bars on every machine: what their clicks send to the host,
// and the host's reports that fill them.

#include "game/interface/OrvaneBars.h"

#include "frontend/hud/ButtonBox.h"
#include "game/Orvane.h"
#include "game/interface/TopWindows.h"
#include "game/pause/PauseTimeWindow.h"

#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/windows/ChatInputLine.h"
#include "frontend/windows/ChatOutputList.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/messages/CenterOnMemberMessage.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/MemberClickMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "ui/JWindow.h"

#include <algorithm>

namespace
{
// Record 0's packet to the host while a map is played; null otherwise.
CNetPacket* LocalCommandPacket(COrvane& game)
{
  CPlayerViewRecord* view = game.GetPlayerViewTable()->GetAt(0);
  // The callers take null as nothing to send, so a click made outside play is dropped and not kept
  // for later.
  return game.IsPlayingInGame() && view != nullptr ? &view->playerToHost : nullptr;
}

// The local player's chosen item: kept in its record, and its panel shown in
// the info bar, whose buttons work the item.
void SetLocalChosenItem(COrvane& game, int definition)
{
  if (CGamePlayerRecord* record = game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0)) {
    record->selectedItem = definition;
  }
  // GetInfoBar gives null unless the root shows the bar, and dynamic_cast passes null through, so
  // one test covers a missing bar and a window of another kind.
  if (auto* bar = dynamic_cast<CInfoBarWindow*>(game.GetRoles().GetBars().GetInfoBar())) {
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
  // Once opened, the window belongs to the root; one that could not be opened is still held here
  // and has to be deleted.
  if (!OpenTopLevelWindow(bar)) {
    delete bar;
    return nullptr;
  }
  return bar;
}
} // namespace

void COrvaneBars::SendTeamBarClick(int slot, bool add, bool shift, bool ctrl, bool doubleClick)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CMemberOrderMessage::GetInstance().Write(*packet, slot, add, shift, ctrl, doubleClick);
  }
}

void COrvaneBars::SendViewJumpToMember(int slot)
{
  CNetPacket* packet = LocalCommandPacket(m_game);
  // The slot travels as one byte: without the range test -1 would be sent as 255 and 256 as 0.
  if (packet != nullptr && slot >= 0 && slot < 256) {
    CCenterOnMemberMessage::GetInstance().Write(*packet, static_cast<std::uint8_t>(slot));
  }
}

void COrvaneBars::SendUseItemOnMember(int slot, bool doubleClick)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CMemberClickMessage::GetInstance().Write(*packet, slot, doubleClick);
  }
}

void COrvaneBars::SendTeamBarHover(int slot)
{
  CNetPacket* packet = LocalCommandPacket(m_game);
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0);
  // The message needs the player's record as well as the packet, so a missing record also means
  // that nothing is sent.
  if (packet != nullptr && record != nullptr) {
    CTeamBarHoverMessage::GetInstance().Write(*packet, *record, slot);
  }
}

void COrvaneBars::SendSelectItem(int definition)
{
  if (CNetPacket* packet = LocalCommandPacket(m_game)) {
    CSelectItemMessage::GetInstance().Write(*packet, definition);
  }
}

void COrvaneBars::SetTeamBarFlags(int selectedBits, int voiceBits)
{
  // The strip is emptied before the team bar is looked for, so this happens even when there is no
  // team bar.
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
    // With selectedBits 5 (binary 101) slots 0 and 2 are passed as selected and the rest as not
    // selected, so each report replaces the former one for these slots.
    teamBar->SetMemberSelected(slot, (selectedBits >> slot & 1) != 0, (voiceBits >> slot & 1) != 0);
  }
}

void COrvaneBars::ShowInventoryOf(const std::vector<SInventoryBarItem>& items, int definition)
{
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->SetItems(items);
    // With -1 there is no item to scroll to, but the value still goes to the record and the info
    // bar below, replacing the former choice.
    if (definition != -1) {
      bar->ScrollTo(definition);
    }
  }
  SetLocalChosenItem(m_game, definition);
}

// Hands the items and the choice to the strip in one call, where ShowInventoryOf sets the items
// and then scrolls. The choice is recorded even when there is no strip.
void COrvaneBars::SelectInventorySlot(const std::vector<SInventoryBarItem>& items, int definition)
{
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->SelectItems(items, definition);
  }
  SetLocalChosenItem(m_game, definition);
}

void COrvaneBars::RefreshInventoryBar(bool enabled)
{
  CInventoryBar* bar = GetGameInventoryBar();
  if (bar == nullptr) {
    return;
  }
  bar->SetEnabled(enabled);
  // The strip's own selection decides where to scroll, not the selectedItem of the player's
  // record; a disabled strip is not scrolled here.
  const int chosen = bar->GetSelectedItem();
  if (enabled && chosen != -1) {
    bar->ScrollTo(chosen);
  }
}

void COrvaneBars::CreateGameBars()
{
  MakeBar<CInventoryBar>(GetGameInventoryBar());
  MakeBar<CTeamBar>(GetGameTeamBar());
}

void COrvaneBars::CreateChatWindows()
{
  // A braced list is evaluated from left to right, so the input line is made and opened before the
  // output list. The casts give both entries the one type the list needs.
  for (CJWindow* window : {static_cast<CJWindow*>(MakeBar<CChatInputLine>(GetGameChatInputLine())),
                           static_cast<CJWindow*>(MakeBar<CChatOutputList>(GetGameChatOutputList()))}) {
    if (window != nullptr) {
      window->Show(false);
    }
  }
  // Set only after the windows are made: making a new input line destroys the old one, which the
  // member may still point to.
  m_chatInputLine = GetGameChatInputLine();
}

void COrvaneBars::DestroyChatWindows()
{
  // Forgotten before the windows go, so that IsChatInputShown cannot ask a destroyed line whether
  // it is visible.
  m_chatInputLine = nullptr;
  for (CJWindow* window :
       {static_cast<CJWindow*>(GetGameChatInputLine()), static_cast<CJWindow*>(GetGameChatOutputList())}) {
    if (window != nullptr) {
      window->Destroy();
    }
  }
}

void COrvaneBars::SendChatText(const char* text)
{
  // Unlike the commands, chat goes out whether or not a map is in play.
  if (CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(0)) {
    CChatMessage::GetInstance().Write(view->playerToHost, text);
  }
}

void COrvaneBars::SetTextLineHandler(std::function<void(const char*)> handler)
{
  m_game.GetRoles().GetNetMessages().SetTextLineHandler(std::move(handler));
}

void COrvaneBars::SendJumpToEvent()
{
  m_game.GetRoles().GetProcessRunner().RequestJump();
}

bool COrvaneBars::HasActiveProcess() const
{
  return m_game.GetRoles().GetProcessRunner().GetActive() != nullptr;
}

CSequence* COrvaneBars::GetPlayfieldCursor() const
{
  return m_game.GetCursor();
}

void COrvaneBars::ShowDialogText(const CDialogLine* line, const char* voicePath, int icon)
{
  m_game.GetRoles().GetDialogLines().ShowDialogText(line, voicePath, icon);
}

void COrvaneBars::CloseInfoPopup()
{
  if (auto* bar = dynamic_cast<CInfoBarWindow*>(GetInfoBar())) {
    // Item 0 is what empties the info bar, unlike the -1 that means no choice in the inventory
    // strip.
    bar->ShowItem(0);
  }
}

CJWindow* COrvaneBars::GetInfoBar()
{
  // The root owns the bar once it is open, so the kept pointer is handed out only while the root
  // still shows that window.
  return IsShownByRoot(m_game, m_infoBar) ? m_infoBar : nullptr;
}

CButtonBox* COrvaneBars::GetButtonBox()
{
  // The static_cast relies on m_buttonBox being filled from CButtonBox::Build and from nowhere
  // else.
  return IsShownByRoot(m_game, m_buttonBox) ? static_cast<CButtonBox*>(m_buttonBox) : nullptr;
}

CPauseTimeWindow* COrvaneBars::GetPauseTimeWindow()
{
  CPauseTimeWindow* window = CPauseTimeWindow::GetCurrent();
  // The current window is found through a static call and not through this object, so one that
  // belongs to another game has to be refused here.
  return window != nullptr && window->GetGame() == &m_game && IsShownByRoot(m_game, window) ? window : nullptr;
}

CPauseTimeWindow* COrvaneBars::CreatePauseTimeWindow()
{
  // This gives null for a window of another game or one the root no longer shows, so only this
  // game's own window is replaced.
  CJWindow* previous = GetPauseTimeWindow();
  DestroyTopWindow(m_game, previous);
  auto* window = new CPauseTimeWindow(m_game);
  window->RefreshLayout();
  if (!OpenTopLevelWindow(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

void COrvaneBars::OpenGameWindows()
{
  // The order they open in is their order on screen, the info bar in front.
  CreateGameBars();
  DestroyTopWindow(m_game, m_buttonBox);
  m_buttonBox = CButtonBox::Build(nullptr);
  if (!OpenTopLevelWindow(m_buttonBox)) {
    delete m_buttonBox;
    // Cleared after the delete, so that GetButtonBox and the next opening or closing do not work
    // on a freed window. The info bar below follows the same pattern.
    m_buttonBox = nullptr;
  }
  DestroyTopWindow(m_game, m_infoBar);
  m_infoBar = new CInfoBarWindow();
  if (!OpenTopLevelWindow(m_infoBar)) {
    delete m_infoBar;
    m_infoBar = nullptr;
  }
  CreatePauseTimeWindow();
  m_game.GetRoles().GetDialogLines().CreateDialogWindow();
  CreateChatWindows();
}

void COrvaneBars::CloseGameWindows()
{
  if (CTeamBar* bar = GetGameTeamBar()) {
    bar->Destroy();
  }
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->Destroy();
  }
  DestroyTopWindow(m_game, m_infoBar);
  // Looked up afresh because this object keeps no pointer to the pause-time window.
  CJWindow* pauseTime = GetPauseTimeWindow();
  DestroyTopWindow(m_game, pauseTime);
  m_game.GetRoles().GetDialogLines().DestroyDialogWindow();
  DestroyChatWindows();
  DestroyTopWindow(m_game, m_buttonBox);
}

bool COrvaneBars::IsChatInputShown() const
{
  // CreateChatWindows leaves the line hidden, so this stays false after play opens until something
  // shows the line.
  return m_chatInputLine != nullptr && m_chatInputLine->IsVisible();
}
