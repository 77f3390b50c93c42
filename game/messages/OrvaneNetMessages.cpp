// The network messages' game side: the received text lines and the info
// text, the host's chat relay, and the host's reports for a player's team
// bar and button box (selection and voice bits, a member's health, and the
// move state of the selection).

#include "game/messages/OrvaneNetMessages.h"

#include "entities/TeamMemberState.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "game/messages/ButtonStateMessage.h"
#include "game/messages/ChatToClientMessage.h"
#include "game/messages/TeamBarFlagsMessage.h"
#include "game/messages/TeamInfoValueMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

namespace
{
// The addressed players of a sender: every record of the table for -1
// (read again after each, as a send may change it), else the one.
template <class TSend> void ForEachAddressed(COrvane& game, int player, TSend send)
{
  // An index other than -1 is passed on unchecked, so the lambdas themselves skip players they
  // have no packet, record or flags for.
  if (player != -1) {
    send(player);
    return;
  }
  for (int p = 0; p < game.GetPlayerViewTable()->GetCount(); ++p) {
    send(p);
  }
}

// Received lines kept until the next step; more are dropped.
constexpr std::size_t kMaxQueuedTextLines = 64;
} // namespace

void COrvaneNetMessages::RelayChatLines(int player)
{
  CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player);
  if (record == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < record->chatLines.GetCount(); ++i) {
    BroadcastChatLine(record->chatLines.GetAt(i), player);
  }
  // Cleared even when BroadcastChatLine sent nothing, so lines from a player without a used slot
  // do not pile up and no line is relayed twice.
  record->chatLines.Clear();
}

void COrvaneNetMessages::BroadcastChatLine(const char* text, int player)
{
  CNetSession* session = m_game.GetNetSession();
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  const CPlayerViewRecord* sender = table->GetAt(player);
  // The order of the tests matters: the sender's record must be known to exist before its
  // networkId is read.
  if (session == nullptr || sender == nullptr || !session->IsSlotInUse(sender->networkId)) {
    return;
  }
  const std::string line = std::string(session->GetSlotName(sender->networkId)) + ": " + (text != nullptr ? text : "");
  // The sender is in the table too, so players see their own line come back with their name in
  // front.
  for (int i = 0; i < table->GetCount(); ++i) {
    CChatToClientMessage::GetInstance().Write(table->GetAt(i)->hostToPlayer, line.c_str());
  }
}

void COrvaneNetMessages::QueueTextLine(const char* text)
{
  // With 64 lines waiting the new one is lost and the older ones stay, which bounds the memory a
  // flood of text can take between steps.
  if (m_reportState.textLines.size() < kMaxQueuedTextLines) {
    m_reportState.textLines.emplace_back(text != nullptr ? text : "");
  }
}

void COrvaneNetMessages::SetTextLineHandler(std::function<void(const char*)> handler)
{
  m_reportState.lineHandler = std::move(handler);
}

void COrvaneNetMessages::DeliverTextLines()
{
  std::deque<std::string> lines;
  // The queue is emptied before a handler runs, so a line queued by the handler waits for the next
  // call and cannot disturb this loop.
  lines.swap(m_reportState.textLines);
  for (const std::string& line : lines) {
    if (m_reportState.lineHandler) {
      m_reportState.lineHandler(line.c_str());
    }
  }
}

void COrvaneNetMessages::SetInfoText(const char* text, int icon)
{
  CDialogWindow* window = m_game.GetRoles().GetDialogLines().GetDialogWindow();
  if (window == nullptr) {
    return;
  }
  // An empty text only ends the window's info time; the text stored earlier is left alone.
  if (text == nullptr || text[0] == '\0') {
    window->ClearInfoTime();
    return;
  }
  // The voice of a line still playing goes on: an info text has none.
  m_game.GetOrvaneSaveData().GetTexts().SetInfoText(text, static_cast<std::uint32_t>(icon), &m_game);
  window->AddInfoTime(CDialogWindow::kInfoTextTime);
  window->Show(true);
}

void COrvaneNetMessages::SendTeamBarFlags(std::uint8_t selected, std::uint8_t voice, int player)
{
  ForEachAddressed(m_game, player, [&](int p) {
    CGamePlayerRecord* record = m_game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(p);
    CNetPacket* packet = m_game.GetPacketToPlayer(p);
    // Write needs both the packet and the player's record, so a player lacking either gets
    // nothing.
    if (record != nullptr && packet != nullptr) {
      CTeamBarFlagsMessage::GetInstance().Write(*packet, *record, selected, voice);
    }
  });
}

void COrvaneNetMessages::ForwardTeamBarFlags(int player)
{
  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  ForEachAddressed(m_game, player, [&](int p) {
    // The view table that -1 walks may hold more players than the live state counts; those past
    // its count have no stored flags to read.
    if (p < state.GetNetPlayerCount()) {
      const COrvaneSelections::STeamBarFlags sent = state.GetSelections().GetSentTeamBarFlags(p);
      SendTeamBarFlags(sent.selected, sent.marked, p);
    }
  });
}

void COrvaneNetMessages::SendMemberDamage(int memberId, float fraction, bool show, int player)
{
  ForEachAddressed(m_game, player, [&](int p) {
    if (CNetPacket* packet = m_game.GetPacketToPlayer(p)) {
      CTeamInfoValueMessage::GetInstance().Write(*packet, memberId, fraction, show);
    }
  });
}

void COrvaneNetMessages::RefreshMoveStateDisplay(int player)
{
  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  ForEachAddressed(m_game, player, [&](int p) {
    CNetPacket* packet = m_game.GetPacketToPlayer(p);
    // -1 stands for no walker found yet. The first walker sets the state and later ones are
    // compared with it: 2, 2, 5 gives common 2 and mixed true, while 2, 2 gives common 2 and mixed
    // false.
    int common = -1;
    bool mixed = false;
    for (int i = 0; i < state.GetSelections().GetSelectedCount(p); ++i) {
      const auto* walker = dynamic_cast<const CTeamMemberState*>(state.GetSelections().GetSelected(i, p));
      // Selected entities of other kinds have no move state to compare and do not make the result
      // mixed.
      if (walker == nullptr) {
        continue;
      }
      if (common == -1) {
        common = walker->GetMoveState();
      } else if (walker->GetMoveState() != common) {
        mixed = true;
      }
    }
    if (packet != nullptr && common != -1) {
      CButtonStateMessage::GetInstance().Write(*packet, common, mixed);
    }
  });
}
