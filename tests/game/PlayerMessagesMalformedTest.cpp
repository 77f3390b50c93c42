// Damaged and hostile player commands and host reports: every message cut at
// every byte, indices at -1, at the limit, past it and at 255, counts huge or
// negative, floats that are not finite, unsafe map names, foreign senders.
// None has an effect, nothing is read past a packet (the sanitizers watch),
// and the next valid message still applies.

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"

#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitMessageCases.h"
#include "kit/game/KitRecordingHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Kit::Bytes;
using Kit::Concat;
using Kit::Text;

// A valid message behind each damaged one, and the call it makes.
const Bytes kValidCommand{16};
// Feed compares this with the recorder's whole output, so it has to change together with the byte
// above or with the recorder's wording.
const char* const kValidCommandCall = "RequestJumpToEvent(1)";
// Type numbers belong to a direction: 27 is a destroy command from a player but a map name from
// the host. Each direction therefore needs a valid message of its own.
const Bytes kValidReport{21};
const char* const kValidReportCall = "CloseMessageWindow()";

// The first byte is the message type and the rest are its fields, so {7, 6} is type 7 with member
// order 6. The name only labels a failure.
struct SDamagedCase {
  const char* name;
  Bytes bytes;
};

class PlayerMessagesMalformedTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Both arguments have the same type, so swapping them would compile and register each
    // direction's messages on the wrong packet.
    m_game.RegisterNetMessages(m_hostToPlayer, m_playerToHost);
    // These four limits decide which rows below are out of range: team size 6 makes {7, 6} the
    // first bad order, 2 weapon settings rule out {13, 2}, 10 items rule out {20, 10}, and a
    // roster of 8 rules out {23, 8}. Raising a limit would turn such rows into valid messages.
    m_handlers.teamSize = 6;
    m_handlers.weaponSettings = 2;
    m_handlers.itemDefinitions = 10;
    m_handlers.rosterSize = 8;
  }

  // The damaged bytes, with a valid message behind them in the same packet
  // when asked (a cut message ends its packet: it would swallow what follows);
  // then the valid message alone, as the next step's packet.
  void Feed(CNetPacket& packet, const Bytes& damaged, bool follower, const Bytes& valid, int player,
            const std::string& validCall, const char* name)
  {
    const Bytes bytes = follower ? Concat({damaged, valid}) : damaged;
    packet.Reset();
    packet.SetBytes(bytes.data(), bytes.size());
    // The loop ends when the packet is used up or when a message is refused, so the follower is
    // reached only if the damaged message before it was passed over.
    while (packet.HasUnread() && packet.ReadAndDispatch(player)) {
    }
    const std::string calls = m_handlers.Take();
    // Two outcomes are accepted: nothing was called, or only the follower was. Any other text
    // means that the damaged message had an effect.
    EXPECT_TRUE(calls.empty() || (follower && calls == validCall)) << name << ": " << calls;
    // Drops whatever the damaged message left unread, so that the valid one is read from its first
    // byte.
    packet.Reset();
    packet.SetBytes(valid.data(), valid.size());
    packet.ReadAndDispatch(player);
    // This expects exactly one call, so the Take above must also have emptied the log.
    EXPECT_EQ(m_handlers.Take(), validCall) << name;
  }
  void FeedCommand(const Bytes& damaged, const char* name, bool follower = true)
  {
    // Commands come from player 1, the joined player, and reports from 0, the host; the sender
    // decides whether a report is accepted at all.
    Feed(m_playerToHost, damaged, follower, kValidCommand, 1, kValidCommandCall, name);
  }
  void FeedReport(const Bytes& damaged, const char* name, bool follower = true)
  {
    Feed(m_hostToPlayer, damaged, follower, kValidReport, 0, kValidReportCall, name);
  }

  COrvane m_game;
  CNetPacket m_hostToPlayer;
  CNetPacket m_playerToHost;
  Kit::CRecordingHandlers m_handlers;
};

TEST_F(PlayerMessagesMalformedTest, EveryMessageCutShortAppliesNothing)
{
  for (const Kit::SMessageCase& row : Kit::PlayerCommandCases()) {
    // Cuts run from one byte to one short of the whole, so a five-byte message is tried at lengths
    // 1 to 4 and a message of a single byte not at all.
    for (std::size_t cut = 1; cut < row.bytes.size(); ++cut) {
      FeedCommand(Bytes(row.bytes.begin(), row.bytes.begin() + cut), row.name, false);
    }
  }
  for (const Kit::SMessageCase& row : Kit::HostReportCases()) {
    for (std::size_t cut = 1; cut < row.bytes.size(); ++cut) {
      FeedReport(Bytes(row.bytes.begin(), row.bytes.begin() + cut), row.name, false);
    }
  }
}

TEST_F(PlayerMessagesMalformedTest, CommandsWithValuesOutOfRangeAreIgnored)
{
  // Some bytes pack a value with other bits, so the row's name gives the part that matters: 0x23
  // has 3 in its low four bits, 0x6f has 15, and 7 + 16 still has 7. The member click 0xff is 127
  // in its low seven bits. Floats are little-endian: 00 00 c0 7f is 0x7fc00000, a NaN, while 00 00
  // 80 7f and 00 00 80 ff are plus and minus infinity.
  const std::vector<SDamagedCase> cases = {
      {"button 3", {5, 0x23, 1, 0, 1, 0}},
      {"button 15", {5, 0x6f, 1, 0, 1, 0}},
      {"member order at the team size", {7, 6}},
      {"member order past it", {7, 7 + 16}},
      {"member order 15", {7, 0xff}},
      {"store group 6", {9, 6}},
      {"store group 255", {9, 255}},
      {"recall group 7", {10, 7}},
      {"move mode 4", {11, 4}},
      {"move mode 255", {11, 255}},
      {"weapon setting 2", {13, 2}},
      {"weapon setting 255", {13, 255}},
      {"overload NaN", {14, 1, 0x00, 0x00, 0xc0, 0x7f}},
      {"overload infinite", {14, 1, 0x00, 0x00, 0x80, 0x7f}},
      {"centre on member 6", {15, 6}},
      {"centre on member 255", {15, 255}},
      {"view centre NaN", {17, 0x00, 0x00, 0xc0, 0x7f, 0, 0, 0, 0}},
      {"view centre infinite", {17, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0xff}},
      {"member click 6", {22, 6}},
      {"member click 127", {22, 0xff}},
      {"hover slot 6", {23, 6}},
      {"hover slot 254", {23, 254}},
      {"vision state 3", {24, 3}},
      {"vision state 255", {24, 255}},
      {"scroll bits 16", {25, 16}},
      {"scroll bits 255", {25, 255}},
      {"destroy another name", Concat({{27}, Text("Crate")})},
      {"destroy without the name", Concat({{27}, Text("")})},
  };
  for (const SDamagedCase& row : cases) {
    FeedCommand(row.bytes, row.name);
  }
}

TEST_F(PlayerMessagesMalformedTest, CommandsOfAPlayerNotInTheTableAreSkipped)
{
  // With two players the valid numbers are 0 and 1, so 2 is the first past the end and -1 lies
  // just below the start.
  m_handlers.players = 2;
  for (const Kit::SMessageCase& row : Kit::PlayerCommandCases()) {
    // The ready and objectives requests go to the game's mission handler,
    // which finds the player's record or packet itself.
    if (std::string(row.name) == "ready" || std::string(row.name) == "objectives") {
      continue;
    }
    m_playerToHost.Reset();
    m_playerToHost.SetBytes(row.bytes.data(), row.bytes.size());
    m_playerToHost.ReadAndDispatch(2);
    // The skipped command may still have bytes unread, so the packet is cleared before the same
    // command is tried from the next sender.
    m_playerToHost.Reset();
    m_playerToHost.SetBytes(row.bytes.data(), row.bytes.size());
    m_playerToHost.ReadAndDispatch(-1);
    EXPECT_EQ(m_handlers.Take(), "") << row.name;
  }
}

TEST_F(PlayerMessagesMalformedTest, ReportsWithValuesOutOfRangeAreIgnored)
{
  // Only plain letters, so this name has no folder step, drive or control character to be refused
  // for.
  const std::string longName(256, 'a');
  // Counts are little-endian as well: ff ff ff 7f is 2147483647 and ff ff ff ff is -1, each with
  // far fewer entries behind it than a reader trusting the count would look for. Some counts fit
  // their bytes but not the grouping: three marker bytes do not make pairs, and four point bytes
  // do not make triples. Member 8 is the first past the roster of 8.
  const std::vector<SDamagedCase> cases = {
      {"box form 2", {18, 2, 1, 0, 1, 0, 1, 0, 1, 0}},
      {"inventory definition at the count", {19, 1, 10, 1, 0, 1, 255}},
      {"inventory selected past the count", {19, 0, 1, 11}},
      {"inventory count past the bytes", {19, 255, 1, 1, 0}},
      {"current item 10", {20, 10}},
      {"current item 254", {20, 254}},
      {"preload member 8", {23, 8}},
      {"preload member 255", {23, 255}},
      {"forget member 9", {24, 9}},
      {"hovering member 8", {25, 8, 1}},
      {"damage member 255", {26, 255, 0, 0, 0, 0x3f, 1}},
      {"damage NaN", {26, 1, 0x00, 0x00, 0xc0, 0x7f, 1}},
      {"map count past the bytes", {27, 0xff, 0xff, 'a'}},
      {"map up a folder", Concat({{27}, Text("../Secret")})},
      {"map inside up a folder", Concat({{28}, Text("Levels/../../x")})},
      {"map absolute", Concat({{27}, Text("/etc/passwd")})},
      {"map drive", Concat({{28}, Text("C:Maps")})},
      {"map control character", Concat({{27}, Text("Te\x01st")})},
      {"map too long", Concat({{27}, Text(longName)})},
      {"map not known", Concat({{28}, Text("Missing")})},
      {"map empty", Concat({{27}, Text("")})},
      {"event kind 2", {29, 2, 0, 0, 0, 0}},
      {"event kind 255", {29, 255}},
      {"member data -1", {34, 0xff, 0xff, 0xff, 0xff}},
      {"member data 8", {34, 8, 0, 0, 0}},
      {"start count huge", Concat({{35}, Text("Test"), Text("S"), {0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0}})},
      {"start count negative", Concat({{35}, Text("Test"), Text("S"), {0xff, 0xff, 0xff, 0xff}})},
      {"start member 8", Concat({{35}, Text("Test"), Text("S"), {1, 0, 0, 0, 8, 0, 0, 0}})},
      {"start member -1", Concat({{35}, Text("Test"), Text("S"), {1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}})},
      {"start unsafe map", Concat({{35}, Text("../x"), Text("S"), {0, 0, 0, 0}})},
      {"team count huge", {36, 0xff, 0xff, 0xff, 0x7f, 1}},
      {"team count negative", {36, 0xff, 0xff, 0xff, 0xff, 1}},
      {"team member 8", {36, 1, 0, 0, 0, 8}},
      {"response member 8", {37, 8, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"response member -1", {37, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}},
      {"response kind -2", {37, 1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}},
      {"voice item 10", {38, 1, 0, 0, 0, 10, 0, 0, 0}},
      {"voice item -1", {38, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"mission time NaN", {39, 0x00, 0x00, 0xc0, 0x7f}},
      {"mission time infinite", {39, 0x00, 0x00, 0x80, 0x7f}},
      {"vision state 3", {41, 3}},
      {"vision state 255", {41, 255}},
      {"markers count huge", {44, 0xff, 0xff, 0xff, 0x7f, 1, 2}},
      {"markers count negative", {44, 0xff, 0xff, 0xff, 0xff, 1, 2}},
      {"markers odd", {44, 3, 0, 0, 0, 1, 2, 3}},
      {"points not triples", {47, 4, 0, 1, 2, 3, 4}},
      {"points count past the bytes", {47, 0xff, 0xff, 1, 2, 3}},
  };
  for (const SDamagedCase& row : cases) {
    FeedReport(row.bytes, row.name);
  }
}

TEST_F(PlayerMessagesMalformedTest, ReportsFromAPlayerAreRefused)
{
  for (const Kit::SMessageCase& row : Kit::HostReportCases()) {
    m_hostToPlayer.Reset();
    m_hostToPlayer.SetBytes(row.bytes.data(), row.bytes.size());
    // The bytes are whole and valid, so the sender is the only reason to refuse them: FeedReport
    // sends as 0, this test as 1.
    EXPECT_FALSE(m_hostToPlayer.ReadAndDispatch(1)) << row.name;
    EXPECT_EQ(m_handlers.Take(), "") << row.name;
  }
}

// The same corpus through the game's own handlers on a host and a client:
// nothing crashes or reads out of bounds, and valid messages still apply.
TEST(PlayerMessagesMalformedGameTest, TheGamesSurviveTheCorpus)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  // A fatal failure inside the helper returns only from the helper. This macro stops the test
  // here, before the lines below use games that were not made.
  ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(host, client));
  // Each game reads from its table entry for the other side: the host takes commands from player
  // 1's entry, the client takes reports from player 0's.
  CNetPacket& commands = host->GetPlayerViewTable()->GetAt(1)->playerToHost;
  CNetPacket& reports = client->GetPlayerViewTable()->GetAt(0)->hostToPlayer;
  const Bytes hostile[] = {
      {7, 0xff},
      {15, 6},
      {22, 0x7f},
      {23, 200},
      {5, 0x6f, 0xff, 0xff, 0xff, 0xff},
      {17, 0, 0, 0xc0, 0x7f, 0, 0, 0, 0},
      Concat({{27}, Text("Remote Mine")}),
      Concat({{21}, Text(std::string(5000, '\x07'))}),
  };
  for (const Bytes& bytes : hostile) {
    // Unlike the cuts in the fixture tests, this runs up to the full length, so each row is also
    // sent whole. Nothing is compared here, because the game's own handlers are at work; a crash
    // or a bad read is what would fail.
    for (std::size_t cut = 1; cut <= bytes.size(); ++cut) {
      commands.SetBytes(bytes.data(), cut);
      host->DispatchAll(commands, 1);
    }
  }
  for (const Kit::SMessageCase& row : Kit::HostReportCases()) {
    for (std::size_t cut = 1; cut <= row.bytes.size(); ++cut) {
      Bytes damaged(row.bytes.begin(), row.bytes.begin() + cut);
      // Flipping the last byte damages the uncut message too. For {40, 1} a cut of one byte sends
      // {215}, a changed type, and the full length sends {40, 254}, a changed value.
      damaged.back() ^= 0xff;
      reports.SetBytes(damaged.data(), damaged.size());
      client->DispatchAll(reports, 0);
    }
  }
  const Bytes paused{40, 1};
  // This report goes in undamaged through the same packet, so nothing the corpus left there may
  // keep the client from reading and applying it.
  reports.SetBytes(paused.data(), paused.size());
  client->DispatchAll(reports, 0);
  EXPECT_TRUE(client->GetRoles().GetNetMessages().GetReportState().pausedByHost);
}

} // namespace
