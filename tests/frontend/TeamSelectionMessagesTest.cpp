// The team selection's three host-to-player messages: their payloads as an
// independent Python struct reader decodes them, what reaches the open
// screen of the receiving machine, and what a damaged, foreign or unsendable
// message changes (nothing).

#include "frontend/messages/TeamSelectionMessages.h"
#include "frontend/messages/TeamAddMemberMessage.h"
#include "frontend/messages/TeamChosenMessage.h"
#include "frontend/messages/TeamRemoveMemberMessage.h"
#include "kit/core/FileTestSupport.h"
#include "kit/missions/KitLiveStateGame.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Reads the messages of a packet whose types 0, 1, 2 are the chosen team,
// the addition and the removal.
const char* const kTeamMessageReader = "import struct, sys\n"
                                       "data = open(sys.argv[1], 'rb').read()\n"
                                       "at = 0\n"
                                       "while at < len(data):\n"
                                       "  kind = data[at]\n"
                                       "  at += 1\n"
                                       "  if kind == 0:\n"
                                       "    (count,) = struct.unpack_from('<B', data, at)\n"
                                       "    team = struct.unpack_from('<%dB' % count, data, at + 1)\n"
                                       "    at += 1 + count\n"
                                       "    print('chosen', count, list(team))\n"
                                       "  else:\n"
                                       "    (index,) = struct.unpack_from('<i', data, at)\n"
                                       "    at += 4\n"
                                       "    print('add' if kind == 1 else 'remove', index)\n";

// What the open screen was told, one line per call.
class CRecordingTeamScreen : public ITeamSelectionReceiver
{
public:
  // The indices follow the word in the order received, so {2, 0, 3} becomes "chosen 2 0 3". An
  // empty team leaves the bare word, which still differs from no call at all.
  void ReceiveTeamChosen(const std::vector<int>& team) override
  {
    std::string line = "chosen";
    for (int index : team) {
      line += " " + std::to_string(index);
    }
    calls.push_back(line);
  }
  void ReceiveMemberAdded(int rosterIndex) override { calls.push_back("add " + std::to_string(rosterIndex)); }
  void ReceiveMemberRemoved(int rosterIndex) override { calls.push_back("remove " + std::to_string(rosterIndex)); }

  // In order of arrival. The table-driven tests clear it before each case, so that a case sees its
  // own calls alone.
  std::vector<std::string> calls;
};

// A roster of four and the three messages registered on a packet of their own.
class TeamSelectionMessagesTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Four members make 0 to 3 the valid indices; the cases below use 4 as the first one past the
    // end.
    for (int i = 0; i < 4; ++i) {
      AppendKitRosterMember(m_game.state);
    }
    // Registering on a fresh packet is what gives the messages the types 0, 1 and 2 that
    // WriteRaw's callers and the Python reader count on.
    RegisterTeamSelectionMessages(m_packet);
    SetOpenTeamSelection(&m_screen);
  }

  void TearDown() override
  {
    // The open screen is a global pointer to a member of this fixture, so it is cleared before the
    // member is destroyed.
    SetOpenTeamSelection(nullptr);
    CFileTest::TearDown();
  }

  // Every message of the packet as the given player's; false at the first unreadable one.
  bool DispatchAll(int player)
  {
    while (m_packet.HasUnread()) {
      // After a failed read the start of the next message is not known, so the loop gives up
      // instead of trying to go on.
      if (!m_packet.ReadAndDispatch(player)) {
        return false;
      }
    }
    return true;
  }

  // Goes around the messages' own Write, which makes it possible to build payloads that Write
  // would refuse or never produce, such as a repeated member or a count without its bytes.
  void WriteRaw(std::uint8_t type, const std::vector<std::uint8_t>& payload)
  {
    m_packet.WriteByte(type);
    m_packet.WriteBytes(payload.data(), static_cast<std::uint32_t>(payload.size()));
  }

  CKitLiveStateGame m_game;
  CNetPacket m_packet;
  CRecordingTeamScreen m_screen;
};

TEST_F(TeamSelectionMessagesTest, EveryPayloadReadsByteForByteInThePythonReader)
{
  // A team is a count byte followed by one byte per member: 3, 3, 0, 255 after the type byte.
  // Write accepts 255 although the roster has four members, so its check is about the byte range;
  // the roster is checked on receipt.
  EXPECT_TRUE(CTeamChosenMessage::GetInstance().Write(m_packet, {3, 0, 255}));
  EXPECT_TRUE(CTeamChosenMessage::GetInstance().Write(m_packet, {}));
  CTeamAddMemberMessage::GetInstance().Write(m_packet, 2);
  // -1 and 70000 show that the index is a signed field of four bytes: 70000 is 0x11170 and would
  // not survive in two.
  CTeamAddMemberMessage::GetInstance().Write(m_packet, -1);
  CTeamRemoveMemberMessage::GetInstance().Write(m_packet, 70000);
  WriteFile("reader.py", kTeamMessageReader);
  // The packet's raw bytes go to the script unchanged, so a slip shared by the C++ writer and
  // reader would still show up.
  const std::vector<std::uint8_t> bytes = m_packet.GetBytes();
  WriteFile("team.bin", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Capture("python3 reader.py team.bin"), "chosen 3 [3, 0, 255]\nchosen 0 []\nadd 2\nadd -1\nremove 70000\n");
}

TEST_F(TeamSelectionMessagesTest, ATeamThatDoesNotFitBytesIsNotSent)
{
  // One team for each limit: a member above 255, a member below 0, and 256 members, one more than
  // the count byte can hold.
  const std::vector<std::vector<int>> unsendable = {{1, 256}, {-1}, std::vector<int>(256, 1)};
  for (const std::vector<int>& team : unsendable) {
    // Captured anew for each team, so that each refusal has to log its own line.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CTeamChosenMessage::GetInstance().Write(m_packet, team)) << team.size() << " members";
    const std::string log = testing::internal::GetCapturedStderr();
    // Not even the type byte may be written. In {1, 256} the first member fits, so the whole team
    // has to be checked before anything goes into the packet. The length also stays 0 from case to
    // case without a reset.
    EXPECT_EQ(m_packet.GetLength(), 0u) << "nothing is cut into another member";
    EXPECT_NE(log.find("chosen team was not sent"), std::string::npos) << "a log line says why: " << log;
  }
}

TEST_F(TeamSelectionMessagesTest, TheScreenGetsOnlyMembersOfTheRoster)
{
  struct SCase {
    const char* what;
    std::uint8_t type;
    std::vector<std::uint8_t> payload;
    std::vector<std::string> calls;
  };
  // In the second row the count is 5: 9 and 200 lie past the roster and the second 1 is a repeat,
  // which leaves 1 and 3 in their order. The payloads of types 1 and 2 are little-endian, so
  // {0xfe, 0xff, 0xff, 0xff} is -2.
  const SCase cases[] = {
      {"a chosen team in its order", 0, {3, 2, 0, 3}, {"chosen 2 0 3"}},
      {"indices past the roster and repeats are dropped", 0, {5, 1, 9, 1, 3, 200}, {"chosen 1 3"}},
      {"an empty team", 0, {0}, {"chosen"}},
      {"an addition", 1, {3, 0, 0, 0}, {"add 3"}},
      {"no member to add", 1, {0xff, 0xff, 0xff, 0xff}, {}},
      {"an addition past the roster", 1, {4, 0, 0, 0}, {}},
      {"a removal", 2, {1, 0, 0, 0}, {"remove 1"}},
      {"a removal of a negative index", 2, {0xfe, 0xff, 0xff, 0xff}, {}},
  };
  for (const SCase& c : cases) {
    m_screen.calls.clear();
    m_packet.Reset();
    WriteRaw(c.type, c.payload);
    // A complete message with an unusable index still counts as read. Dropping the member is not a
    // failure, unlike the cases of the next test.
    EXPECT_TRUE(DispatchAll(0)) << c.what;
    EXPECT_EQ(m_screen.calls, c.calls) << c.what;
  }
}

TEST_F(TeamSelectionMessagesTest, DamagedOrForeignMessagesChangeNothing)
{
  struct SCase {
    const char* what;
    std::uint8_t type;
    std::vector<std::uint8_t> payload;
    int player;
  };
  // The first four payloads end too early: {3, 1, 2} promises three members and carries two. The
  // last two are complete and valid for the roster, so the sending player is the sole reason to
  // refuse them.
  const SCase cases[] = {
      {"a count past the packet", 0, {3, 1, 2}, 0}, {"no count", 0, {}, 0},
      {"an index cut short", 1, {1, 0}, 0},         {"a removal cut short", 2, {1}, 0},
      {"a team from another player", 0, {1, 2}, 1}, {"an addition from another player", 1, {2, 0, 0, 0}, 1},
  };
  for (const SCase& c : cases) {
    m_screen.calls.clear();
    // A refused message may leave unread bytes behind, and the next case must not start in the
    // middle of them.
    m_packet.Reset();
    WriteRaw(c.type, c.payload);
    EXPECT_FALSE(DispatchAll(c.player)) << c.what;
    EXPECT_TRUE(m_screen.calls.empty()) << c.what;
  }
}

TEST_F(TeamSelectionMessagesTest, WithoutAnOpenScreenTheMessagesAreReadAndDropped)
{
  SetOpenTeamSelection(nullptr);
  // All indices are valid for the roster, so the missing screen is the one reason why nothing is
  // recorded.
  EXPECT_TRUE(CTeamChosenMessage::GetInstance().Write(m_packet, {1, 2}));
  CTeamAddMemberMessage::GetInstance().Write(m_packet, 0);
  CTeamRemoveMemberMessage::GetInstance().Write(m_packet, 1);
  EXPECT_TRUE(DispatchAll(0));
  // Without a receiver the payloads must still be consumed, or the following messages in a packet
  // would be misread.
  EXPECT_FALSE(m_packet.HasUnread());
  EXPECT_TRUE(m_screen.calls.empty());
}
} // namespace
