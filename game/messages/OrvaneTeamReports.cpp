// The host's reports for a player's team bar and button box: selection and
// voice bits, a member's health, and the move state of the selection.

#include "game/Orvane.h"

#include "entities/TeamMemberState.h"
#include "game/messages/ButtonStateMessage.h"
#include "game/messages/TeamBarFlagsMessage.h"
#include "game/messages/TeamInfoValueMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

namespace
{
// The addressed players of a sender: every record of the table for -1
// (read again after each, as a send may change it), else the one.
template <class TSend> void ForEachAddressed(COrvane& game, int player, TSend send)
{
  if (player != -1) {
    send(player);
    return;
  }
  for (int p = 0; p < game.GetPlayerViewTable()->GetCount(); ++p) {
    send(p);
  }
}
} // namespace

void COrvane::SendTeamBarFlags(std::uint8_t selected, std::uint8_t voice, int player)
{
  ForEachAddressed(*this, player, [&](int p) {
    CGamePlayerRecord* record = GetPlayers().GetPlayerTable()->GetGameRecord(p);
    CNetPacket* packet = GetPacketToPlayer(p);
    if (record != nullptr && packet != nullptr) {
      CTeamBarFlagsMessage::GetInstance().Write(*packet, *record, selected, voice);
    }
  });
}

void COrvane::ForwardTeamBarFlags(int player)
{
  const COrvaneSaveData& state = GetOrvaneSaveData();
  ForEachAddressed(*this, player, [&](int p) {
    if (p < state.GetNetPlayerCount()) {
      const COrvaneSaveData::STeamBarFlags sent = state.GetSentTeamBarFlags(p);
      SendTeamBarFlags(sent.selected, sent.marked, p);
    }
  });
}

void COrvane::SendMemberDamage(int memberId, float fraction, bool show, int player)
{
  ForEachAddressed(*this, player, [&](int p) {
    if (CNetPacket* packet = GetPacketToPlayer(p)) {
      CTeamInfoValueMessage::GetInstance().Write(*packet, memberId, fraction, show);
    }
  });
}

void COrvane::RefreshMoveStateDisplay(int player)
{
  const COrvaneSaveData& state = GetOrvaneSaveData();
  ForEachAddressed(*this, player, [&](int p) {
    CNetPacket* packet = GetPacketToPlayer(p);
    int common = -1;
    bool mixed = false;
    for (int i = 0; i < state.GetSelectedCount(p); ++i) {
      const auto* walker = dynamic_cast<const CTeamMemberState*>(state.GetSelected(i, p));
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
