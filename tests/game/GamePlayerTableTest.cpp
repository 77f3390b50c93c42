// The game's table of players: a game record beside every view record, the
// line told when a player leaves and the host-lost report shown once.

#include "game/players/GamePlayerTable.h"

#include "game/Orvane.h"
#include "game/messages/MouseMoveMessage.h"
#include "graphics/InterfaceFrameTable.h"
#include "net/NetPacket.h"
#include "net/TransportNetSession.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Checks that the game's own player records stay in step with the view records as players join,
// leave and take over freed indices, and that a departure and a lost host are reported properly.
// The fixture builds a game with a network session and adds player 0, the host, whose packet
// several tests use to carry or receive messages. A record is found by its index, which changes
// when an earlier player leaves, while the network id stays with the player.
class GamePlayerTableTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto session = std::make_unique<CTransportNetSession>(nullptr);
    // The raw pointer is taken before the move hands the session to the game, which owns it from
    // then on; tests use it to name slots.
    m_session = session.get();
    m_game.SetNetSession(std::move(session));
    m_table.AddPlayer(0);
    // The host-lost report's pictures: listed, not drawn here.
    static const char* const kReportPictures[] = {"Confirm Dialog/Background", "Confirm Dialog/Yes"};
    GetInterfaceFrameTable().SetEntries(kReportPictures, 2);
  }
  void TearDown() override
  {
    // A report left open by a test is closed and its window deleted while the listed pictures and
    // the game still exist.
    m_table.CloseHostLostReport();
    DeleteClosedWindows();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
  }

  COrvane m_game;
  // Taken out of m_game, so it must be declared after it.
  CGamePlayerTable& m_table = *m_game.GetRoles().GetPlayers().GetPlayerTable();
  CTransportNetSession* m_session = nullptr;
};

TEST_F(GamePlayerTableTest, ANewRecordStartsAtValuesNoFirstSendRepeats)
{
  const CGamePlayerRecord& record = *m_table.GetGameRecord(0);
  EXPECT_EQ(record.cursorX, 320);
  EXPECT_EQ(record.cursorY, 240);
  EXPECT_EQ(record.lastHoveredTeamBarSlotSent, -1);
  EXPECT_EQ(record.hoverState, -1);
  EXPECT_EQ(record.lastCursorIndexSent, -1);
  EXPECT_STREQ(record.lastCursorNameSent.GetText(), "");
  EXPECT_EQ(record.selectedItem, -1);
  EXPECT_EQ(record.lastTeamBarFlagsSent[0], 255);
  EXPECT_EQ(record.lastTeamBarFlagsSent[1], 255);
  EXPECT_EQ(record.lastScrollDirectionSent, 0);
  EXPECT_EQ(record.visionState, 0);
  EXPECT_TRUE(record.chatLines.IsEmpty());
  // An index past the last player gives null, not a default record.
  EXPECT_EQ(m_table.GetGameRecord(1), nullptr);
}

// The host keeps a command's sender between commands: a sender who left,
// or whose index another player took, must not be served the record kept.
TEST_F(GamePlayerTableTest, ACommandReachesTheRecordItsSenderHasNow)
{
  // The packet is always record 0's; who sent the command is decided only by the index given to
  // ReadAndDispatch.
  CNetPacket& packet = m_table.GetAt(0)->playerToHost;
  const auto moveFromPlayer1 = [&](int x, int y) {
    // A new writer for each move, so nothing kept from the previous one can affect what is
    // written.
    CGamePlayerRecord writer;
    packet.Reset();
    ASSERT_TRUE(CMouseMoveMessage::GetInstance().Write(packet, writer, x, y));
    bool whole = false;
    // Dispatching needs m_game as the current game, so it runs inside this call.
    m_game.RunAsCurrentGame([&] { whole = packet.ReadAndDispatch(1); });
    EXPECT_TRUE(whole) << "read whole, applied or not";
    EXPECT_FALSE(packet.HasUnread());
  };
  m_table.AddPlayer(5);
  moveFromPlayer1(100, 200);
  EXPECT_EQ(m_table.GetGameRecord(1)->cursorX, 100);
  m_table.RemovePlayer(5);
  // Nobody is at index 1 now, yet the command must still be read to its end, or its rest would be
  // taken for the next message.
  moveFromPlayer1(110, 210);
  ASSERT_EQ(m_table.GetGameRecord(1), nullptr) << "the sender left: skipped, its old record untouched";
  // Player 6 takes index 1 again; a record remembered for player 5 would miss this move.
  m_table.AddPlayer(6);
  moveFromPlayer1(150, 250);
  EXPECT_EQ(m_table.GetGameRecord(1)->cursorX, 150) << "index 1 is the new player's";
  EXPECT_EQ(m_table.GetGameRecord(1)->cursorY, 250);
}

TEST_F(GamePlayerTableTest, GameRecordsFollowTheViewRecords)
{
  m_table.OnPlayerJoined(1);
  ASSERT_EQ(m_table.GetCount(), 2);
  // The 4 marks slot 1's record. Once player 1 is removed, player 5 moves from slot 2 to slot 1
  // and must bring its own untouched -1.
  m_table.GetGameRecord(1)->selectedItem = 4;
  m_table.OnPlayerJoined(5);
  m_table.RemovePlayer(1);
  ASSERT_EQ(m_table.GetCount(), 2);
  EXPECT_EQ(m_table.GetAt(1)->networkId, 5);
  EXPECT_EQ(m_table.GetGameRecord(1)->selectedItem, -1) << "the record of slot 1 went with it";
  EXPECT_EQ(m_table.GetGameRecord(2), nullptr);
}

// The line goes out as the host's own chat, which the host relays to every
// remaining player; the name is an argument, never part of the format.
TEST_F(GamePlayerTableTest, APlayerWhoLeavesIsToldAsTheHostsChatLine)
{
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"Guest", "Guest has left the game."},
      {"%s%n%x", "%s%n%x has left the game."},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    m_table.OnPlayerJoined(1);
    // The name is set after joining and before leaving, as the line is made when the player
    // leaves.
    m_session->SetSlotName(1, entry.name);
    m_table.OnPlayerLeft(1);
    EXPECT_EQ(m_table.GetCount(), 1);
    CNetPacket& own = m_table.GetAt(0)->playerToHost;
    std::uint8_t type = 0;
    ASSERT_TRUE(own.ReadByte(type));
    EXPECT_STREQ(own.GetMessageTypeAt(type)->GetName(), "CChatMessage");
    // ReadString hands over an array the caller must free, hence the char[] form of unique_ptr.
    std::unique_ptr<char[]> line(own.ReadString());
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line.get(), entry.line);
    // Empties the packet so the next case reads its own line first.
    own.Reset();
  }
}

TEST_F(GamePlayerTableTest, TwoHostLostReportsOpenOneReport)
{
  EXPECT_FALSE(m_game.IsPaused());
  m_table.OnHostLost();
  m_table.OnHostLost();
  EXPECT_TRUE(m_table.IsHostLostOpen());
  EXPECT_TRUE(m_game.IsPaused());
  m_table.CloseHostLostReport();
  EXPECT_FALSE(m_table.IsHostLostOpen());
  // The window holds a pause of its own, so the game is checked for running only after the closed
  // window is deleted.
  DeleteClosedWindows();
  EXPECT_FALSE(m_game.IsPaused()) << "paused by the report and its window, resumed by both";
  m_table.OnHostLost();
  EXPECT_TRUE(m_table.IsHostLostOpen()) << "a later loss reports again";
}
} // namespace
