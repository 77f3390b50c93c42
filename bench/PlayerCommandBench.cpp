// The host's handling of one step of a two-player command stream: every
// player-to-host type, as both players write them, dispatched to the game's
// operations. The reference reads the same bytes in a plain loop without
// dispatch. Goal: within 3x of the reference.
// Measured (one core of a loaded machine, medians of 3): 1.36-2.36 us of
// processor time against 0.10-0.14 us, about 14x; goal 3x: missed. Before
// the packet's primitives were in line the step took 2.6-2.9 us against
// 0.70-0.74 us (3.9x): the plain read was mostly the call per byte, and it
// became five to seven times faster, the step only a little. The step's time
// is spread over its 56 messages (about 25 ns each): the virtual receive, the
// sender check of each command through the served game and its player
// table, and the handlers' own work (tick reads for clicks, strings for chat
// and names, the replies they write); no one place holds the gap.
// Later (core 6, load 40-50): 1.20-1.27 us against 92-118 ns (the plain
// read's time moves between builds whose code for it is the same). Chat
// lines and part names are read in place instead of as new texts, a command
// finds its sender's record once, and the type number's first byte picks
// the message from a table. perf (sampled; callgrind stops on an
// instruction of a library the program loads) shows the time spread over
// the call chains, four or five indirect calls a message: the dispatch and
// the command base's receive 12 % and 9 %, the sender check and the served
// game's look-ups about 14 %. Finding the sender once: 1.99-2.04 us to
// 1.90-1.98 us (load 33-43). The one-byte, flag and empty commands read and
// applied through a direct call (one virtual call fewer): no measurable
// change, not kept.
// Later (core 6, load 33-37): 1.08-1.13 us against 94-101 ns. callgrind
// (run with a preloaded stand-in for the library's timer probe, whose
// instruction it does not know) counts 11,465 instructions a step from
// 13,467, the plain read 1,592: every command reads and applies in one
// receive, its sender's record is kept while no table's players change,
// and the team's size is read without building the team.
// Later (core 6, load 25-28, the two builds in one run): 1.34-1.42 us from
// 1.70-1.76 us, against 120 ns. callgrind counts 10,105 instructions a step
// from 11,893 (the plain read 1,590), 6.4x from 7.5x: a packet's first
// command looks up the served game and its sender's record and the others
// compare the running game, the player and the tables' membership count
// (the look-up out of line, so the comparison saves no registers); the
// handler is read in line; a chat line is kept in a fixed room of its
// sender's record instead of a new string; an item choice finds its reply
// packet once and looks for no member's item when none is chosen; a bool
// report writes its type and byte under one room check. Left, a message:
// about 30 instructions of sender check and handler call, 15 of dispatch,
// and the handlers' own work (a chat line's cleaning about 450 a line, an
// item choice 320 with its three replies, a press 230 with its map point);
// the view table's records are reached through a virtual GetAt, about 20
// instructions, two dozen times a step.

#include "game/Orvane.h"
#include "game/messages/CancelOrdersMessage.h"
#include "game/messages/CenterOnMemberMessage.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/DestroyByNameMessage.h"
#include "game/messages/JumpToControlledMessage.h"
#include "game/messages/JumpViewMessage.h"
#include "game/messages/MemberClickMessage.h"
#include "game/messages/MemberOrderMessage.h"
#include "game/messages/MouseButtonMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/messages/RecallSelectionGroupMessage.h"
#include "game/messages/RequestPendingMessage.h"
#include "game/messages/SelectEntireTeamMessage.h"
#include "game/messages/SelectItemMessage.h"
#include "game/messages/SelectedItemActionMessage.h"
#include "game/messages/SetMovementModeMessage.h"
#include "game/messages/SetScrollKeysMessage.h"
#include "game/messages/SetViewCenterMessage.h"
#include "game/messages/SetViewRefreshMessage.h"
#include "game/messages/SetVisionStateMessage.h"
#include "game/messages/SetWeaponOverloadMessage.h"
#include "game/messages/SetWeaponSettingMessage.h"
#include "game/messages/StoreSelectionGroupMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/messages/ToggleVisionConeMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "net/PlayerReadyMessage.h"
#include "net/RequestObjectivesMessage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{

// One step of one player's commands, every type once or more.
void WriteStep(CNetPacket& packet, CGamePlayerRecord& record, int step)
{
  CMouseMoveMessage::GetInstance().Write(packet, record, 100 + step % 7, 200);
  CMouseButtonMessage::GetInstance().Write(packet, 1, 100, 200, true, false);
  CMouseButtonMessage::GetInstance().Write(packet, 1, 100, 200, false, false);
  CSelectItemMessage::GetInstance().Write(packet, -1);
  CMemberOrderMessage::GetInstance().Write(packet, 0, true, false, false, false);
  CSelectEntireTeamMessage::GetInstance().Write(packet);
  CStoreSelectionGroupMessage::GetInstance().Write(packet, 1);
  CRecallSelectionGroupMessage::GetInstance().Write(packet, 1);
  CSetMovementModeMessage::GetInstance().Write(packet, 2);
  CSelectedItemActionMessage::GetInstance().Write(packet, 1);
  CSetWeaponSettingMessage::GetInstance().Write(packet, 1);
  CSetWeaponOverloadMessage::GetInstance().Write(packet, true, 10.0f);
  CCenterOnMemberMessage::GetInstance().Write(packet, 0);
  CRequestPendingMessage::GetInstance().Write(packet);
  CSetViewCenterMessage::GetInstance().Write(packet, 320.0f, 240.0f);
  CRequestObjectivesMessage::GetInstance().Write(packet);
  CJumpViewMessage::GetInstance().Write(packet, 10, 20);
  CJumpToControlledMessage::GetInstance().Write(packet);
  CChatMessage::GetInstance().Write(packet, "Moving up the left side now");
  CMemberClickMessage::GetInstance().Write(packet, 0, false);
  CTeamBarHoverMessage::GetInstance().Write(packet, record, step % 2 == 0 ? 0 : -1);
  CSetVisionStateMessage::GetInstance().Write(packet, record, 0);
  CSetScrollKeysMessage::GetInstance().Write(packet, record, step % 2 == 0 ? 1 : 0);
  CToggleVisionConeMessage::GetInstance().Write(packet, false);
  CDestroyByNameMessage::GetInstance().Write(packet, "Remote Mine");
  CCancelOrdersMessage::GetInstance().Write(packet);
  CSetViewRefreshMessage::GetInstance().Write(packet, true);
  CPlayerReadyMessage::GetInstance().Write(packet);
}

struct SRecordedStream {
  COrvane game;
  std::vector<std::uint8_t> steps[2];

  SRecordedStream()
  {
    CPlayerViewTable* table = game.GetPlayerViewTable();
    table->AddPlayer(0);
    table->AddPlayer(1);
    for (int player = 0; player < 2; ++player) {
      CNetPacket& packet = table->GetAt(player)->playerToHost;
      WriteStep(packet, *game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player), player);
      steps[player] = packet.GetBytes();
      packet.Reset();
    }
  }
};

// Whether each recorded step is dispatched whole on the host: a message that
// failed would drop the rest of its packet, and the dispatch would then read
// fewer bytes than the plain loop.
bool EachStepDispatchesWhole(SRecordedStream& stream)
{
  bool whole = true;
  CPlayerViewTable* table = stream.game.GetPlayerViewTable();
  stream.game.RunAsCurrentGame([&] {
    for (int player = 0; player < 2; ++player) {
      CNetPacket& packet = table->GetAt(player)->playerToHost;
      packet.SetBytes(stream.steps[player].data(), stream.steps[player].size());
      SetReceivingPlayerIndex(player);
      while (whole && packet.HasUnread()) {
        whole = packet.ReadAndDispatch(player);
      }
      packet.Reset();
      table->GetAt(player)->hostToPlayer.Reset();
      stream.game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player)->chatLines.Clear();
    }
  });
  return whole;
}

void BM_HostDispatchesCommandStep(benchmark::State& state)
{
  SRecordedStream stream;
  CPlayerViewTable* table = stream.game.GetPlayerViewTable();
  if (!EachStepDispatchesWhole(stream)) {
    state.SkipWithError("a recorded message failed on the host: the dispatch would read less than the plain loop");
    return;
  }
  for (auto _ : state) {
    for (int player = 0; player < 2; ++player) {
      table->GetAt(player)->playerToHost.SetBytes(stream.steps[player].data(), stream.steps[player].size());
    }
    stream.game.PumpNetworkInput();
    for (int player = 0; player < 2; ++player) {
      table->GetAt(player)->hostToPlayer.Reset();
      stream.game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(player)->chatLines.Clear();
    }
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(stream.steps[0].size() + stream.steps[1].size()));
}
BENCHMARK(BM_HostDispatchesCommandStep);

void BM_PlainReadOfTheSameBytes(benchmark::State& state)
{
  SRecordedStream stream;
  CPlayerViewTable* table = stream.game.GetPlayerViewTable();
  std::uint32_t sum = 0;
  for (auto _ : state) {
    for (int player = 0; player < 2; ++player) {
      CNetPacket& packet = table->GetAt(player)->playerToHost;
      packet.SetBytes(stream.steps[player].data(), stream.steps[player].size());
      std::uint8_t value = 0;
      while (packet.ReadByte(value)) {
        sum += value;
      }
      packet.Reset();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(stream.steps[0].size() + stream.steps[1].size()));
}
BENCHMARK(BM_PlainReadOfTheSameBytes);

} // namespace
