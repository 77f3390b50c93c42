// Two layer games in one process, a host and a client joined over the
// loopback session: the ready handshake, the host's clock, the views the
// client draws and the messages that act on the client.

#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/LayerGameTestSupport.h"

#include "entities/EntityAnimatedLine.h"
#include "entities/EntityOverlayWalking.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "net/LoopbackNetSession.h"
#include "net/PlayerListMessage.h"
#include "sound/SoundBank.h"
#include "ui/ControlMapper.h"
#include "world/LayerGameMessages.h"
#include "world/LightningLayerPart.h"

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include <memory>

namespace
{

// Checks what passes between a host game and a client game by driving their steps by hand. Data
// for the client gathers in the packet of the host's second view record, the host's Render sends
// it, and the client's next Update acts on it; the client's own messages go the other way when it
// steps. Most tests therefore start both games, run one Frame to finish the handshake, change
// something on the host, and run another Frame before they look at the client. The last two tests
// leave the games alone and feed bytes to a separate view table.
class LayerGameNetworkTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteTestMap("Test");
    // The flag is static, shared by both games, and is set before either of them is built.
    CLayerSaveData::SetNetworkGame(true);
    m_host = std::make_unique<CTestLayerGame>();
    m_client = std::make_unique<CTestLayerGame>();
    auto hostSession = std::make_unique<CLoopbackNetSession>(nullptr);
    auto clientSession = std::make_unique<CLoopbackNetSession>(nullptr);
    // The id is read below only after the join, and both sessions are then handed over to the
    // games, so this is the last point where they can be joined through these pointers.
    ASSERT_TRUE(CLoopbackNetSession::Join(*hostSession, *clientSession));
    m_clientId = clientSession->GetLocalId();
    m_host->SetNetSession(std::move(hostSession));
    m_client->SetNetSession(std::move(clientSession));
    m_host->GetPlayerViewTable()->AddPlayer(0);
    // The host keeps a record for itself at index 0 and one for the client at index 1. The
    // client's table holds a single record, for player 0, which is its own end of the link.
    m_host->GetPlayerViewTable()->AddPlayer(m_clientId);
    m_client->GetPlayerViewTable()->AddPlayer(0);
  }

  void TearDown() override
  {
    // Both games go before the base class tears down the file setting they were started in.
    m_client.reset();
    m_host.reset();
    CFileTest::TearDown();
  }

  void StartBoth()
  {
    ASSERT_TRUE(m_host->StartNewGame(0, "Test", "$0,0", nullptr));
    ASSERT_TRUE(m_client->StartNewGame(0, "Test", "$0,0", nullptr));
  }

  // One frame of each machine: the client's step, the host's step and
  // draw, the client's draw.
  void Frame()
  {
    m_client->Update(kFrameStep);
    m_host->Update(kFrameStep);
    m_host->Render();
    // The client steps a second time because its first step ran before the host had drawn. This
    // step takes in what the host's Render just sent, so one Frame is enough for a host message to
    // show on the client.
    m_client->Update(kFrameStep);
    m_client->Render();
  }

  // The argument is an index into the table, not a player id: 0 is the host's own record, 1 the
  // client's.
  CPlayerViewRecord& HostRecord(int i) { return *m_host->GetPlayerViewTable()->GetAt(i); }
  CPlayerViewRecord& ClientRecord() { return *m_client->GetPlayerViewTable()->GetAt(0); }

  CScreenDepthScope m_screen{16};
  std::unique_ptr<CTestLayerGame> m_host;
  std::unique_ptr<CTestLayerGame> m_client;
  int m_clientId = 0;
};

// The message type numbers are positions in each packet's list.
int TypeNumberOn(CNetPacket& packet, CNetMessage& message)
{
  // The packet must be empty first, or byte 0 would belong to an earlier message. The second Reset
  // takes the probe out again, so the next case starts clean and nothing of it is sent. A result
  // of -1 means that no type was written at all.
  packet.Reset();
  packet.WriteMessageType(&message);
  const int number = packet.GetBytes().empty() ? -1 : packet.GetBytes()[0];
  packet.Reset();
  return number;
}

// Each direction counts from 0, so entity create and map ready share the number 0 and are told
// apart by the packet they travel in. Both games are checked because a number written on one side
// is looked up in the other side's list; a type inserted in the middle shifts those after it.
TEST_F(LayerGameNetworkTest, MessageTypesAreRegisteredInTheirFixedOrderOnBothPackets)
{
  struct SCase {
    const char* name;
    CNetMessage& message;
    bool hostToPlayer;
    int number;
  };
  const SCase cases[] = {
      {"entity create", CEntityBase::GetCreateMessage(), true, 0},
      {"animated line create", CEntityAnimatedLine::GetCreateMessage(), true, 2},
      {"lightning create", CLightningLayerPart::GetCreateMessage(), true, 4},
      {"overlay walking create", CEntityOverlayWalking::GetCreateMessage(), true, 5},
      {"part flags", GetPartFlagsMessage(), true, 6},
      {"host ready", GetHostReadyMessage(), true, 7},
      {"layer sound", GetLayerSoundMessage(), true, 8},
      {"terrain rectangle", GetTerrainRectMessage(), true, 9},
      {"voice-over", GetVoiceOverMessage(), true, 10},
      {"map ready", GetMapReadyMessage(), false, 0},
      {"ready reply", GetReadyReplyMessage(), false, 1},
      {"input flags", GetInputFlagsMessage(), false, 2},
  };
  for (CTestLayerGame* game : {m_host.get(), m_client.get()}) {
    CPlayerViewRecord& record = *game->GetPlayerViewTable()->GetAt(0);
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(TypeNumberOn(c.hostToPlayer ? record.hostToPlayer : record.playerToHost, c.message), c.number);
    }
  }
}

// The expected clock shows the order inside the host's step: the client's replies are dispatched
// before the clock is advanced, so the very step that completes the handshake already counts as
// one kFrameStep.
TEST_F(LayerGameNetworkTest, TheHandshakeMakesEveryRecordReadyAndStartsTheHostsClock)
{
  StartBoth();
  EXPECT_FALSE(m_host->AllPlayersReady());
  m_client->Update(kFrameStep); // sends map ready and ready reply
  m_host->Update(kFrameStep);
  EXPECT_TRUE(HostRecord(0).ready);
  EXPECT_TRUE(HostRecord(1).ready);
  EXPECT_DOUBLE_EQ(*m_host->GetClock(), kFrameStep);
  m_host->Render(); // sends the host-ready message with the view
  m_client->Update(kFrameStep);
  m_client->Render();
  EXPECT_TRUE(ClientRecord().ready) << "the client set itself ready on the host's word";
  EXPECT_DOUBLE_EQ(*m_client->GetClock(), 0.0) << "a client never runs the clock";
}

// The client is never started or stepped here, so record 1 stays unready and holds the clock at 0.
// Input is still processed for both players in each of the three steps, which gives the six
// entries 0, 1, 0, 1, 0, 1.
TEST_F(LayerGameNetworkTest, AnUnreadyClientStopsTheHostsClockButNotItsInput)
{
  ASSERT_TRUE(m_host->StartNewGame(0, "Test", "$0,0", nullptr));
  for (int i = 0; i < 3; ++i) {
    m_host->Update(kFrameStep);
  }
  EXPECT_TRUE(HostRecord(0).ready);
  EXPECT_FALSE(HostRecord(1).ready);
  EXPECT_DOUBLE_EQ(*m_host->GetClock(), 0.0);
  EXPECT_EQ(m_host->inputPlayers, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(LayerGameNetworkTest, PauseStopsClockAndMappersWhilePacketsAndInputGoOn)
{
  StartBoth();
  CControlMapper* mapper = m_host->GetControlMapper(0);
  Frame();
  const double clock = *m_host->GetClock();
  const int mapperUpdates = mapper->GetUpdateCount();
  m_host->Pause();
  EXPECT_TRUE(m_host->UseGameCursor());
  EXPECT_FALSE(m_host->GetControlUpdateFlag());
  // The earlier Frame already noted players here; after the clear, one paused Frame must leave
  // exactly 0 and 1.
  m_host->inputPlayers.clear();
  m_client->SendToPlayer0(InputFlagZoomOut);
  Frame();
  EXPECT_DOUBLE_EQ(*m_host->GetClock(), clock);
  EXPECT_EQ(mapper->GetUpdateCount(), mapperUpdates);
  EXPECT_EQ(m_host->inputPlayers, (std::vector<int>{0, 1}));
  EXPECT_EQ(HostRecord(1).inputFlags, InputFlagZoomOut) << "the client's packet was still dispatched";
  m_host->Resume();
  Frame();
  // Exactly one step is added after Resume: the paused frame is not caught up later.
  EXPECT_DOUBLE_EQ(*m_host->GetClock(), clock + kFrameStep);
}

TEST_F(LayerGameNetworkTest, TheClientIsBlackBeforeItsFirstViewThenFollowsTheHostsView)
{
  StartBoth();
  const CColor white(255, 255, 255, 255);
  // White beforehand, so that a black pixel proves Render painted the frame and did not just leave
  // it as it was.
  m_client->GetViewFrame()->Fill(&white);
  m_client->Render();
  CColor pixel;
  ASSERT_TRUE(m_client->GetViewFrame()->GetPixelColor(10, 10, &pixel));
  EXPECT_EQ(pixel.GetRed() + pixel.GetGreen() + pixel.GetBlue(), 0) << "black before the first view";
  EXPECT_FALSE(m_client->HasReceivedView());

  Frame();
  // The last two arguments are 0 for a jump without easing and 1 for the client's record on the
  // host.
  m_host->SetViewCenter(700, 500, 0, 1);
  HostRecord(1).viewDirty = 1;
  Frame();
  EXPECT_TRUE(m_client->HasReceivedView());
  EXPECT_FLOAT_EQ(m_client->GetTimeWithoutView(), 0.0f);
  const SFloatPair& seen = m_client->GetActiveLayer()->GetRecord().GetViewPosition();
  // Compared with the host's record and not with 700, 500, because the record holds the view's
  // corner while SetViewCenter was given its centre.
  EXPECT_FLOAT_EQ(seen.x, HostRecord(1).viewPosition.x);
  EXPECT_FLOAT_EQ(seen.y, HostRecord(1).viewPosition.y);
}

TEST_F(LayerGameNetworkTest, PartFlagsReachTheClientAndARepeatedLayerNameTravelsEmpty)
{
  StartBoth();
  Frame();
  CLayerPart* hostRock = m_host->FindPartByName("Rock");
  CLayerPart* clientRock = m_client->FindPartByName("Rock");
  ASSERT_NE(hostRock, nullptr);
  ASSERT_NE(clientRock, nullptr);
  // Two games share the process, so the part's call is run with the host as the current game.
  m_host->RunAsCurrentGame([&] { hostRock->SetFlags(LayerPartTriesToCollide); });
  // The Frame before sent the packet off, so its size now is that of one message, the first to
  // name the layer.
  const std::size_t firstSize = HostRecord(1).hostToPlayer.GetBytes().size();
  m_host->RunAsCurrentGame([&] { hostRock->ClearFlags(LayerPartTriesToCollide); });
  m_host->RunAsCurrentGame([&] { hostRock->SetFlags(LayerPartNeverPicked); });
  const std::size_t secondSize = HostRecord(1).hostToPlayer.GetBytes().size() - firstSize;
  // If a message with an empty name takes n bytes, the first takes n + 4 for "Test" and the next
  // two take 2n together, so (n + 4) - 2n / 2 = 4.
  EXPECT_EQ(firstSize - secondSize / 2, std::string("Test").size()) << "the second message's name is empty";
  Frame();
  // The client applied set, clear and set in the order written; another order could end in
  // different flags.
  EXPECT_EQ(clientRock->GetFlags(), hostRock->GetFlags());
}

TEST_F(LayerGameNetworkTest, TerrainRectanglesLayerSoundsAndVoiceOversActOnTheClient)
{
  StartBoth();
  Frame();
  CLayer* hostLayer = m_host->GetActiveLayer();
  CPlasmaTileMap* clientTerrain = m_client->GetActiveLayer()->GetTerrain();
  ASSERT_NE(clientTerrain, nullptr);
  // Taken after the first Frame, so that invalidations from loading and the handshake do not
  // count.
  const int invalidated = clientTerrain->GetInvalidateCount();
  m_host->RunAsCurrentGame([&] {
    CPlayerViewRecord& record = HostRecord(1);
    WriteTerrainRectMessage(record.hostToPlayer, record, hostLayer, CRect{64, 64, 192, 128});
  });
  Frame();
  EXPECT_EQ(clientTerrain->GetInvalidateCount(), invalidated + 1);
  EXPECT_EQ(clientTerrain->GetLastInvalidatedRect(), (CRect{64, 64, 192, 128}));

  // Gives both banks an entry, so that index 0 used below for the sound and the voice-over is
  // within range.
  GetSoundBank().AddDefaultName();
  GetLevelSoundBank().AddDefaultName();
  m_host->RunAsCurrentGame([&] { m_host->SendLayerSound(hostLayer, 0, SFloatPair{30, 40}, 1); });
  CLayerGame::SendIntMessage(GetVoiceOverMessage(), HostRecord(1).hostToPlayer, 0);
  Frame();
  // Both games share one process, where only the client's layer is audible.
  ASSERT_EQ(m_client->sounds.size(), 1u);
  EXPECT_EQ(m_client->sounds[0].index, 0);
  EXPECT_FLOAT_EQ(m_client->sounds[0].x, 30.0f);
  EXPECT_FLOAT_EQ(m_client->sounds[0].y, 40.0f);
  EXPECT_EQ(m_client->sounds[0].mode, 1);
  EXPECT_EQ(m_client->voiceOvers, std::vector<int>{0});
}

// A part's point sound of the game's list goes out through the game's own
// message to every record, and plays on the machine whose layer is audible.
TEST_F(LayerGameNetworkTest, ALayersPointSoundReachesThePlayersThroughTheGame)
{
  // Listed, never decoded: the test games record what a message asks to play.
  std::filesystem::create_directories("Sounds");
  std::ofstream("Sounds/Bang.wav") << "not decoded";
  ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 1);
  // The bank is shared by the whole process and may already hold names, so the index is looked up
  // and not taken to be 0.
  const int bang = GetSoundBank().FindIndex("Bang.wav", -1);
  ASSERT_GE(bang, 0);
  StartBoth();
  Frame();
  CLayer* hostLayer = m_host->GetActiveLayer();
  // The layer is given a sample, while the client notes an index: the game has to find the
  // sample's place in the bank before it can send it.
  m_host->RunAsCurrentGame([&] { hostLayer->PlaySoundAt(GetSoundBank().GetSample(bang), SFloatPair{50, 60}, 0); });
  Frame();
  ASSERT_EQ(m_client->sounds.size(), 1u);
  EXPECT_EQ(m_client->sounds[0].index, bang);
  EXPECT_FLOAT_EQ(m_client->sounds[0].x, 50.0f);
  EXPECT_FLOAT_EQ(m_client->sounds[0].y, 60.0f);
  // Keeps Bang.wav from staying in the shared bank for later tests.
  GetSoundBank().Clear();
}

// Covers an index below the bank and one far above it for layer sounds, and a negative one for
// voice-overs. They are dropped without a failure, and neither game plays anything.
TEST_F(LayerGameNetworkTest, SoundIndicesOutsideTheBankDoNothing)
{
  StartBoth();
  Frame();
  CLayer* hostLayer = m_host->GetActiveLayer();
  m_host->RunAsCurrentGame([&] { m_host->SendLayerSound(hostLayer, -1, SFloatPair{1, 2}, 0); });
  m_host->RunAsCurrentGame([&] { m_host->SendLayerSound(hostLayer, 100000, SFloatPair{1, 2}, 0); });
  CLayerGame::SendIntMessage(GetVoiceOverMessage(), HostRecord(1).hostToPlayer, -5);
  Frame();
  EXPECT_TRUE(m_client->sounds.empty());
  EXPECT_TRUE(m_host->sounds.empty());
  EXPECT_TRUE(m_client->voiceOvers.empty());
}

// The two slots differ in name, id and readiness, so a swapped slot or a flag that is lost on the
// way shows up. Slot 0 is deliberately left unready, and the ids 5 and 6 are values of the list,
// unrelated to the ids of the joined sessions.
TEST_F(LayerGameNetworkTest, ThePlayerListReachesTheClientsSession)
{
  StartBoth();
  CNetSession& host = *m_host->GetNetSession();
  host.MarkSlotInUse(0, true);
  host.SetSlotName(0, "Host");
  host.SetSlotPlayerId(0, 5);
  host.MarkSlotInUse(1, true);
  host.MarkSlotReady(1, true);
  host.SetSlotName(1, "Guest");
  host.SetSlotPlayerId(1, 6);
  WritePlayerListMessage(HostRecord(1).hostToPlayer, host);
  Frame();
  const CNetSession& client = *m_client->GetNetSession();
  EXPECT_TRUE(client.IsSlotInUse(0));
  EXPECT_STREQ(client.GetSlotName(0), "Host");
  EXPECT_EQ(client.GetSlotPlayerId(0), 5);
  EXPECT_FALSE(client.IsSlotReady(0));
  EXPECT_TRUE(client.IsSlotInUse(1));
  EXPECT_STREQ(client.GetSlotName(1), "Guest");
  EXPECT_EQ(client.GetSlotPlayerId(1), 6);
  EXPECT_TRUE(client.IsSlotReady(1));
}

// The join makes the second session the client end. Three bytes from sender 5 are dropped, while
// the same bytes from the host's id land in record 0's hostToPlayer packet.
TEST_F(LayerGameNetworkTest, AClientTakesDataOnlyFromTheHost)
{
  CPlayerViewTable table(nullptr);
  table.AddPlayer(0);
  CLoopbackNetSession host(nullptr);
  CLoopbackNetSession client(&table);
  ASSERT_TRUE(CLoopbackNetSession::Join(host, client));
  const std::uint8_t bytes[] = {1, 2, 3};
  table.ReceivePacket(client, 5, bytes, sizeof bytes);
  EXPECT_TRUE(table.GetAt(0)->hostToPlayer.GetBytes().empty());
  table.ReceivePacket(client, CNetSession::kHostId, bytes, sizeof bytes);
  EXPECT_EQ(table.GetAt(0)->hostToPlayer.GetBytes().size(), 3u);
}

// The session is not joined here and the table treats it as the host's end. Sender 42 has no
// record and is dropped; the client's byte goes to its own record's playerToHost packet and leaves
// record 0 empty.
TEST_F(LayerGameNetworkTest, AHostTakesDataOnlyFromPlayersWithARecord)
{
  CPlayerViewTable table(nullptr);
  table.AddPlayer(0);
  table.AddPlayer(m_clientId);
  CLoopbackNetSession host(&table);
  const std::uint8_t bytes[] = {7};
  table.ReceivePacket(host, 42, bytes, sizeof bytes);
  table.ReceivePacket(host, m_clientId, bytes, sizeof bytes);
  EXPECT_TRUE(table.GetAt(0)->playerToHost.GetBytes().empty());
  EXPECT_EQ(table.GetAt(1)->playerToHost.GetBytes().size(), 1u);
}

} // namespace
