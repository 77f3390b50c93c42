// The writers that send only a change: each step of a sequence writes or
// not, as the record's last sent value decides.

#include "game/Orvane.h"
#include "game/messages/ChatMessage.h"
#include "game/messages/MinimapMarkersMessage.h"
#include "game/messages/MouseMoveMessage.h"
#include "game/messages/PreloadTeamMessage.h"
#include "game/messages/SelectionBoxMessage.h"
#include "game/messages/SetCursorMessage.h"
#include "game/messages/SetScrollKeysMessage.h"
#include "game/messages/SetVisionStateMessage.h"
#include "game/messages/TeamBarFlagsMessage.h"
#include "game/messages/TeamBarHoverMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "graphics/Rect.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Runs message writers in sequences and compares each answer with the expected one. A step is a
// writer call that is given its packet and player record by the loop, so the steps of one sequence
// share a record and each depends on what the earlier ones sent. The first test registers the
// message types on a packet for each direction before the steps run. The second leaves its packet
// unregistered and checks that refused writes leave neither bytes nor cached values behind.
struct SWrite {
  std::function<bool(CNetPacket&, CGamePlayerRecord&)> write;
  bool wrote;
};

// The hover sequence shows the rule in full: -1 is what a new record starts with, so it is not
// written; 4 is written once and its repeat is not; going back to -1 is a change again and is
// written, and its repeat is not.
TEST(PlayerMessageWriters, OnlyAChangeIsWritten)
{
  // The selection-box steps capture this by reference and pass its address, so it has to stay in
  // scope until the loop has run them.
  const CRect box(1, 2, 3, 4);
  // Not every writer compares with the record. The vision state is written both times although it
  // stays 1. The chat, preload and minimap steps ignore the record, and null text, an empty team
  // and zero markers are refused as having nothing to send. For the selection box null is a value
  // of its own: clearing the box is written, and the same box after that counts as a change.
  const std::vector<std::vector<SWrite>> sequences = {
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CMouseMoveMessage::GetInstance().Write(p, r, 300, 200); },
        true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CMouseMoveMessage::GetInstance().Write(p, r, 300, 200); },
        false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CMouseMoveMessage::GetInstance().Write(p, r, 301, 200); },
        true}},
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarHoverMessage::GetInstance().Write(p, r, -1); }, false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarHoverMessage::GetInstance().Write(p, r, 4); }, true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarHoverMessage::GetInstance().Write(p, r, 4); }, false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarHoverMessage::GetInstance().Write(p, r, -1); }, true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarHoverMessage::GetInstance().Write(p, r, -1); },
        false}},
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CSetScrollKeysMessage::GetInstance().Write(p, r, 0); }, false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetScrollKeysMessage::GetInstance().Write(p, r, 9); }, true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetScrollKeysMessage::GetInstance().Write(p, r, 9); },
        false}},
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CSetVisionStateMessage::GetInstance().Write(p, r, 1); }, true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetVisionStateMessage::GetInstance().Write(p, r, 1); },
        true}},
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CSetCursorMessage::GetInstance().Write(p, r, 3, "Use"); },
        true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetCursorMessage::GetInstance().Write(p, r, 3, "Use"); },
        false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetCursorMessage::GetInstance().Write(p, r, 3, "Talk"); },
        true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetCursorMessage::GetInstance().Write(p, r, -1, nullptr); },
        true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSetCursorMessage::GetInstance().Write(p, r, -1, ""); },
        false}},
      {{[&](CNetPacket& p, CGamePlayerRecord& r) { return CSelectionBoxMessage::GetInstance().Write(p, r, &box); },
        true},
       {[&](CNetPacket& p, CGamePlayerRecord& r) { return CSelectionBoxMessage::GetInstance().Write(p, r, &box); },
        false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CSelectionBoxMessage::GetInstance().Write(p, r, nullptr); },
        true},
       {[&](CNetPacket& p, CGamePlayerRecord& r) { return CSelectionBoxMessage::GetInstance().Write(p, r, &box); },
        true}},
      {{[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarFlagsMessage::GetInstance().Write(p, r, 255, 255); },
        false},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarFlagsMessage::GetInstance().Write(p, r, 1, 0); },
        true},
       {[](CNetPacket& p, CGamePlayerRecord& r) { return CTeamBarFlagsMessage::GetInstance().Write(p, r, 1, 0); },
        false}},
      {{[](CNetPacket& p, CGamePlayerRecord&) { return CChatMessage::GetInstance().Write(p, nullptr); }, false},
       {[](CNetPacket& p, CGamePlayerRecord&) { return CChatMessage::GetInstance().Write(p, ""); }, true}},
      {{[](CNetPacket& p, CGamePlayerRecord&) { return CPreloadTeamMessage::GetInstance().Write(p, {}); }, false}},
      {{[](CNetPacket& p, CGamePlayerRecord&) { return CMinimapMarkersMessage::GetInstance().Write(p, nullptr, 0); },
        false}},
  };
  COrvane game;
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    CNetPacket hostToPlayer;
    CNetPacket playerToHost;
    // Registration decides which types each packet accepts, so it has to come before the first
    // step; without it every write would be refused.
    game.RegisterNetMessages(hostToPlayer, playerToHost);
    // A new record for each sequence puts the cached values back to their start, so no sequence
    // depends on the one before it.
    CGamePlayerRecord record;
    for (std::size_t i = 0; i < sequences[s].size(); ++i) {
      // A step may be called twice, once for each packet. That works only because a refused write
      // leaves the record alone: if the first packet's refusal cached hover slot 4, the second
      // call would take it for a repeat and the step would wrongly report false.
      const SWrite& step = sequences[s][i];
      // Each writer takes the packet of its own direction; the other one does
      // not know the type and gets nothing.
      const bool wrote = step.write(playerToHost, record) || step.write(hostToPlayer, record);
      EXPECT_EQ(wrote, step.wrote) << "sequence " << s << " step " << i;
    }
  }
}

TEST(PlayerMessageWriters, APacketThatDoesNotKnowTheTypeGetsNothing)
{
  // This packet is never passed to RegisterNetMessages, so it is the packet and not the values
  // that causes the refusals below.
  CNetPacket bare;
  CGamePlayerRecord record;
  EXPECT_FALSE(CMouseMoveMessage::GetInstance().Write(bare, record, 1, 2));
  EXPECT_FALSE(CChatMessage::GetInstance().Write(bare, "Hi"));
  EXPECT_FALSE(CSetCursorMessage::GetInstance().Write(bare, record, 1, "Use"));
  // A refusal has to come before the first byte goes in, since half a message would spoil whatever
  // is written after it.
  EXPECT_TRUE(bare.GetBytes().empty());
  EXPECT_EQ(record.cursorX, CGamePlayerRecord::kStartCursorX) << "the cache keeps what was really sent";
  // Index 1 was refused, so the cache still holds -1 and a later write of 1 to a registered packet
  // would still count as a change.
  EXPECT_EQ(record.lastCursorIndexSent, -1);
}

} // namespace
