// The network lobby: the missions a mask offers, the countdown and start
// the host sends, the host's state and choices as a client follows them,
// chat both ways, joining closed while both slots are used, and lobby
// messages that find no lobby or come from no host.

#include "kit/game/KitNetScreens.h"

#include "frontend/messages/LobbyMessage.h"
#include "frontend/panels/LobbyChatInput.h"
#include "frontend/panels/LobbyChatWindow.h"
#include "frontend/panels/LobbyMissionText.h"
#include "kernel/PlayerViewTable.h"
#include "net/PlayerReadyMessage.h"
#include "ui/JEditField.h"
#include "ui/JListBox.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The lobby messages of a packet as "<kind> <values>", read to its end.
std::vector<std::string> TakeLobbyMessages(CNetPacket& packet)
{
  // Indexed by GetKind(), so the order here has to follow the numbers of CLobbyMessage::EKind.
  static const char* const kKinds[] = {"select", "start", "countdown", "state"};
  std::vector<std::string> messages;
  while (packet.HasUnread()) {
    const auto* message = dynamic_cast<const CLobbyMessage*>(packet.ReadMessageType());
    // A message that is no lobby message has a payload of unknown length, so nothing after it can
    // be read. The list ends with "other", which makes a comparison with expected messages fail.
    if (message == nullptr) {
      messages.emplace_back("other");
      break;
    }
    std::string text = kKinds[message->GetKind()];
    // The values travel as unsigned 32-bit numbers and are turned back to signed ones, so that a
    // count below zero reads as "countdown -1 0".
    for (int i = 0; i < message->GetValueCount(); ++i) {
      std::uint32_t value = 0;
      packet.ReadInt(value);
      text += " " + std::to_string(static_cast<std::int32_t>(value));
    }
    messages.push_back(text);
  }
  // Emptying the packet lets a caller take messages step by step and see in each call only what
  // was written since the last.
  packet.Reset();
  return messages;
}

// How many ready messages the game wrote to the host since the last count.
int TakeReadyMessages(COrvane& game)
{
  CNetPacket* written = game.GetPlayerViewTable()->GetPlayerToHostPacket(0);
  CNetPacket hostToPlayer;
  CNetPacket read;
  // The second argument takes the player-to-host numbering, the one the written bytes use, so the
  // packet to be read stands there.
  game.RegisterNetMessages(hostToPlayer, read);
  read.SetBytes(written->GetData(), written->GetLength());
  // Emptied only after its bytes were handed on, so the next call counts newer messages alone.
  written->Reset();
  int count = 0;
  while (read.HasUnread()) {
    const CNetMessage* message = read.ReadMessageType();
    // Messages are told apart by the address of their one instance. Counting stops at the first
    // other message, and any ready message behind it is not counted.
    if (message != &CPlayerReadyMessage::GetInstance()) {
      break;
    }
    ++count;
  }
  return count;
}

class NetLobbyScreenTest : public CNetScreensTest
{
protected:
  std::unique_ptr<CNetLobbyScreen> OpenLobby(COrvane& game) { return Open<CNetLobbyScreen>(game); }
  static void Notify(COrvane& game, CNetLobbyScreen& lobby, CJWindow* sender, int code)
  {
    // Several games share the process, so the button is handled with the lobby's own game as the
    // current one.
    game.RunAsCurrentGame([&] { lobby.OnButton(sender, code); });
  }
  // On the host this is the packet going out to that player. On a client, tests fill the one of
  // player 0 by hand as if it had arrived from the host.
  static CNetPacket& HostPacket(COrvane& game, int player)
  {
    return game.GetPlayerViewTable()->GetAt(player)->hostToPlayer;
  }
};

// A mission answers to the bit one above its index: kFirst, sent as 0 in the countdown test, is
// offered by mask 2, which is bit 1. kWrapped shares that bit, so the two are listed together.
// Mask -1 sets all 32 bits and still lists three missions, as the nameless ones stay out.
TEST_F(NetLobbyScreenTest, TheMaskOffersOnlyNamedNetworkMissionsOfItsBits)
{
  struct SCase {
    int mask;
    std::vector<int> listed;
  };
  const std::vector<SCase> cases = {
      {2, {kFirst, kWrapped}},           {6, {kFirst, kSecond, kWrapped}}, {4, {kSecond}}, {0, {}},
      {-1, {kFirst, kSecond, kWrapped}},
  };
  for (const SCase& item : cases) {
    SCOPED_TRACE(item.mask);
    // Set before the lobby opens, since the lobby's mask and list are compared straight after
    // opening, with no step between.
    SetMissionMask(item.mask);
    CKitNetScreensGame game;
    std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(game);
    EXPECT_EQ(lobby->GetMissionMask(), static_cast<std::uint32_t>(item.mask));
    EXPECT_EQ(lobby->GetListedMissions(), item.listed);
  }
}

TEST_F(NetLobbyScreenTest, WithoutASettingTheHostOffersMissionOne)
{
  CKitNetScreensGame game;
  game.GetOrvaneSaveData().GetMissionProgress().SetNextMission(kFirst);
  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(game);
  EXPECT_EQ(lobby->GetMissionMask(), 2u);
  EXPECT_EQ(lobby->GetSelectedMission(), kFirst) << "the next mission is chosen";
  EXPECT_EQ(lobby->GetMissionText()->GetShownText(), "First line.");
  ASSERT_NE(lobby->GetStartButton(), nullptr);
  EXPECT_TRUE(lobby->GetMissionList()->IsEnabled());
  EXPECT_EQ(lobby->GetDefaultButton(), lobby->GetExitButton());
  lobby->GetMissionList()->SelectByKey(kWrapped, true);
  // The text is asked for directly, so the check does not depend on whether selecting by key
  // notifies the lobby.
  lobby->ShowMissionText(kWrapped);
  EXPECT_EQ(lobby->GetMissionText()->GetShownText(), "") << "a mission without a lobby line shows none";
}

// Both cases run past the five seconds, which are 150 steps of 1/30. With both ready, 200 frames
// leave 50 in which a second start would show up. With one not ready, 230 frames go more than two
// seconds beyond the end, where the counts pass below zero and no start may be sent.
TEST_F(NetLobbyScreenTest, TheCountdownSendsEachWholeSecondOnceAndTheStartOnce)
{
  struct SCase {
    const char* what;
    bool ready;
    int frames;
    std::vector<std::string> sent;
  };
  const std::vector<SCase> cases = {
      {"both ready",
       true,
       200,
       {"countdown 5 0", "countdown 4 0", "countdown 3 0", "countdown 2 0", "countdown 1 0", "start 0"}},
      {"one not ready",
       false,
       230,
       {"countdown 5 0", "countdown 4 0", "countdown 3 0", "countdown 2 0", "countdown 1 0", "countdown 0 0",
        "countdown -1 0"}},
  };
  for (const SCase& item : cases) {
    SCOPED_TRACE(item.what);
    std::unique_ptr<CKitNetScreensGame> host;
    std::unique_ptr<CKitNetScreensGame> client;
    ASSERT_NO_FATAL_FAILURE(MakeJoinedNetGames(host, client));
    host->GetOrvaneSaveData().GetMissionProgress().SetNextMission(kFirst);
    std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(*host);
    CNetSession& session = *host->GetNetSession();
    session.MarkSlotReady(0, true);
    // Set by hand because the client has no lobby open here that could answer the countdown.
    session.MarkSlotReady(1, item.ready);
    Notify(*host, *lobby, lobby->GetStartButton(), CJWindow::kNotifyClick);
    EXPECT_TRUE(lobby->IsCountdownRunning());
    EXPECT_FALSE(lobby->GetStartButton()->IsEnabled());
    std::vector<std::string> sent;
    std::vector<std::string> sentToClient;
    int startFrame = -1;
    for (int frame = 0; frame < item.frames; ++frame) {
      Step(*host, *lobby);
      // Both packets are emptied after every step, so the frame in which the start was written is
      // known exactly.
      for (const std::string& message : TakeLobbyMessages(HostPacket(*host, 0))) {
        sent.push_back(message);
        if (message.starts_with("start")) {
          startFrame = frame;
        }
      }
      for (const std::string& message : TakeLobbyMessages(HostPacket(*host, 1))) {
        // State messages are dropped from the client's list only. The host's own packet is
        // compared unfiltered, so a state message written there would fail the test.
        if (!message.starts_with("state")) {
          sentToClient.push_back(message);
        }
      }
    }
    EXPECT_EQ(sent, item.sent) << "to the host's own record";
    EXPECT_EQ(sentToClient, item.sent) << "to the client";
    if (item.ready) {
      // 5 seconds in steps of 1/30: the start follows the step that ends them.
      EXPECT_GE(startFrame, 148);
      // Frames count from 0, so the 150th step is frame 149. One frame either way allows for the
      // rounding of 1/30 as it adds up.
      EXPECT_LE(startFrame, 150);
      EXPECT_TRUE(lobby->IsStartSent());
    } else {
      EXPECT_FALSE(lobby->IsStartSent());
      // The count is already below zero, so a single step after the late ready has to bring the
      // start, with no further countdown message beside it.
      session.MarkSlotReady(1, true);
      Step(*host, *lobby);
      EXPECT_EQ(TakeLobbyMessages(HostPacket(*host, 0)), std::vector<std::string>{"start 0"}) << "as soon as ready";
    }
  }
}

TEST_F(NetLobbyScreenTest, StartIsOfferedOnlyWithAMissionChosenAndNoCountdown)
{
  // Mask 4 offers kSecond alone and no next mission is set, so the lobby opens with nothing
  // selected.
  SetMissionMask(4);
  CKitNetScreensGame game;
  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(game);
  Step(game, *lobby);
  EXPECT_FALSE(lobby->GetStartButton()->IsEnabled()) << "no mission chosen";
  lobby->GetMissionList()->SelectByKey(kSecond, true);
  Step(game, *lobby);
  EXPECT_TRUE(lobby->GetStartButton()->IsEnabled());
  Notify(game, *lobby, lobby->GetStartButton(), CJWindow::kNotifyClick);
  Step(game, *lobby);
  EXPECT_FALSE(lobby->GetStartButton()->IsEnabled());
  EXPECT_FALSE(lobby->GetSendButton()->IsEnabled()) << "no chat line typed";
  lobby->GetChatInput()->GetField()->SetText("Hi");
  Step(game, *lobby);
  EXPECT_TRUE(lobby->GetSendButton()->IsEnabled());
}

TEST_F(NetLobbyScreenTest, HostAndClientMeetChatCountDownAndBothStartTheMission)
{
  std::unique_ptr<CKitNetScreensGame> host;
  std::unique_ptr<CKitNetScreensGame> client;
  ASSERT_NO_FATAL_FAILURE(MakeJoinedNetGames(host, client));
  SetMissionMask(6);
  host->GetOrvaneSaveData().GetMissionProgress().SetNextMission(kSecond);
  std::unique_ptr<CNetLobbyScreen> hostLobby = OpenLobby(*host);
  std::unique_ptr<CNetLobbyScreen> clientLobby = OpenLobby(*client);
  EXPECT_EQ(clientLobby->GetStartButton(), nullptr) << "a client starts nothing";
  EXPECT_FALSE(clientLobby->GetMissionList()->IsEnabled());
  // Both games share one process and its setting of 6, yet the client starts from 0: its mask
  // comes from the host's state, not from the setting.
  EXPECT_EQ(clientLobby->GetMissionMask(), 0u);
  // The client runs first in each round, so what the host sends in a round is seen by the client
  // in the next one at the earliest. This is why a few rounds pass before each check.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frame(*client, *clientLobby);
      Frame(*host, *hostLobby);
    }
  };
  frames(40);
  EXPECT_EQ(clientLobby->GetMissionMask(), 6u) << "the host's state arrived";
  EXPECT_EQ(clientLobby->GetListedMissions(), (std::vector<int>{kFirst, kSecond, kWrapped}));
  EXPECT_EQ(clientLobby->GetSelectedMission(), kSecond);

  hostLobby->GetMissionList()->SelectByKey(kFirst, false);
  frames(3);
  EXPECT_EQ(clientLobby->GetSelectedMission(), kFirst) << "the host's choice is followed";
  EXPECT_EQ(clientLobby->GetMissionText()->GetShownText(), "First line.");

  clientLobby->GetChatInput()->GetField()->SetText("Cover me");
  Notify(*client, *clientLobby, clientLobby->GetSendButton(), CJWindow::kNotifyClick);
  EXPECT_STREQ(clientLobby->GetChatInput()->GetLine(), "") << "the field is emptied";
  hostLobby->GetChatInput()->GetField()->SetText("On my way");
  // Enter in the field sends as well.
  hostLobby->GetChatInput()->GetField()->SetActive(true);
  Notify(*host, *hostLobby, hostLobby->GetChatInput(), CJWindow::kNotifyClick);
  frames(4);
  // Each lobby must show both lines, its own player's as well as the other's, with the sender's
  // name in front.
  for (CNetLobbyScreen* lobby : {hostLobby.get(), clientLobby.get()}) {
    const std::vector<std::string>& lines = lobby->GetChatWindow()->GetLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Bea: Cover me"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ada: On my way"), lines.end());
  }

  Notify(*host, *hostLobby, hostLobby->GetStartButton(), CJWindow::kNotifyClick);
  std::vector<int> shown;
  // The bound of 200 rounds leaves room beyond the 150 of the countdown and ends the loop if the
  // start never comes.
  for (int i = 0; i < 200 && client->steps.empty(); ++i) {
    frames(1);
    const int seconds = clientLobby->GetSecondsShown();
    // A count stays on show for many rounds, so only a change is noted: five seconds give 5, 4, 3,
    // 2, 1 and not 150 entries.
    if (seconds != CNetLobbyScreen::kNoSecondsShown && (shown.empty() || shown.back() != seconds)) {
      shown.push_back(seconds);
    }
  }
  // Further rounds after the start, in which a start handled twice would add a second step to the
  // lists checked below.
  frames(2);
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(clientLobby->GetCountdownLine(), "Mission starting in 1 seconds.");
  for (CKitNetScreensGame* game : {host.get(), client.get()}) {
    EXPECT_EQ(game->steps, std::vector<int>{CNetLobbyScreen::kNetworkStartStep}) << "once on each machine";
    EXPECT_EQ(game->GetOrvaneSaveData().GetMissionProgress().GetNextMission(), kFirst);
  }
  // Unlike in the countdown test nobody sets this flag by hand; it comes from the client lobby's
  // answer to the countdown.
  EXPECT_TRUE(host->GetNetSession()->IsSlotReady(1)) << "the client answered ready";
}

TEST_F(NetLobbyScreenTest, JoiningClosesWhileBothSlotsAreUsedAndOpensWhenOneLeaves)
{
  CKitNetScreensGame game;
  game.GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CEnetNetSession> owned = LocalSession();
  // The reference is taken before ownership moves to the game, and it is valid only as long as the
  // game keeps this session.
  CEnetNetSession& session = *owned;
  game.SetNetSession(std::move(owned));
  ASSERT_TRUE(session.HostSession("Ada", "Ada's Game"));
  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(game);
  Step(game, *lobby);
  EXPECT_FALSE(session.IsJoiningDisabled());
  session.MarkSlotInUse(1, true);
  Step(game, *lobby, 2);
  EXPECT_TRUE(session.IsJoiningDisabled());
  // Joining is opened behind the lobby's back. A lobby that acted only when a slot changes would
  // leave it open, as the slots are the same as before.
  session.EnableJoining();
  Step(game, *lobby);
  EXPECT_TRUE(session.IsJoiningDisabled()) << "every frame";
  session.MarkSlotInUse(1, false);
  Step(game, *lobby);
  EXPECT_FALSE(session.IsJoiningDisabled());
}

TEST_F(NetLobbyScreenTest, LobbyMessagesWithoutALobbyOrFromAPlayerChangeNothing)
{
  std::unique_ptr<CKitNetScreensGame> host;
  std::unique_ptr<CKitNetScreensGame> client;
  ASSERT_NO_FATAL_FAILURE(MakeJoinedNetGames(host, client));
  // One message of each kind, all naming the same mission. The 6 is the mask and the 3 the seconds
  // that the checks below look for.
  const auto writeAll = [](CNetPacket& packet, int mission) {
    CLobbyMessage::Get(CLobbyMessage::State).Write(packet, 6, mission);
    CLobbyMessage::Get(CLobbyMessage::SelectMission).Write(packet, mission);
    CLobbyMessage::Get(CLobbyMessage::Countdown).Write(packet, 3, mission);
    CLobbyMessage::Get(CLobbyMessage::Start).Write(packet, mission);
  };
  CNetPacket& received = HostPacket(*client, 0);
  writeAll(received, kFirst);
  // The second argument is the sender: 0 is the host, 1 a player.
  client->DispatchAll(received, 0);
  EXPECT_FALSE(received.HasUnread()) << "read and dropped";
  // The messages included a countdown, which an open lobby would have answered with a ready.
  EXPECT_TRUE(client->GetPlayerViewTable()->GetPlayerToHostPacket(0)->GetBytes().empty()) << "no ready answer";

  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(*client);
  writeAll(received, kFirst);
  client->DispatchAll(received, 1);
  EXPECT_EQ(lobby->GetMissionMask(), 0u) << "only the host's messages count";
  EXPECT_EQ(lobby->GetStartMission(), CNetLobbyScreen::kNoMission);
  EXPECT_EQ(lobby->GetSecondsShown(), CNetLobbyScreen::kNoSecondsShown);

  // Indices past the table's end and below its start. The mission is refused while the rest of the
  // state message still counts, which the mask of 6 after the loop shows.
  for (int outside : {99, -7, kNameless + 100}) {
    SCOPED_TRACE(outside);
    writeAll(received, outside);
    client->DispatchAll(received, 0);
    EXPECT_EQ(lobby->GetStartMission(), CNetLobbyScreen::kNoMission) << "no mission of the table";
    EXPECT_EQ(lobby->GetSelectedMission(), CNetLobbyScreen::kNoMission);
  }
  EXPECT_EQ(lobby->GetMissionMask(), 6u);
  writeAll(received, kSecond);
  client->DispatchAll(received, 0);
  EXPECT_EQ(lobby->GetStartMission(), kSecond);
  EXPECT_EQ(lobby->GetSelectedMission(), kSecond);
  EXPECT_EQ(lobby->GetSecondsShown(), 3);
}

// A ready answering a later count (a machine running behind, or the counts
// below 0 that a missing answer brings) could reach the host after the start,
// where the briefing would take it for the player being done with it.
TEST_F(NetLobbyScreenTest, TheCountdownIsAnsweredReadyOnceSoNoAnswerOutlivesTheLobby)
{
  std::unique_ptr<CKitNetScreensGame> host;
  std::unique_ptr<CKitNetScreensGame> client;
  ASSERT_NO_FATAL_FAILURE(MakeJoinedNetGames(host, client));
  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(*client);
  CNetPacket& received = HostPacket(*client, 0);
  std::vector<int> answers;
  for (int seconds : {5, 4, 3, 2, 1, 0, -1}) {
    CLobbyMessage::Get(CLobbyMessage::Countdown).Write(received, seconds, kFirst);
    client->DispatchAll(received, 0);
    // Taken after each count, so every entry holds the answers to that count alone.
    answers.push_back(TakeReadyMessages(*client));
  }
  EXPECT_EQ(answers, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(lobby->GetSecondsShown(), -1) << "every count is shown all the same";

  // Closed first, because assigning alone would build the new lobby while the old one still
  // existed.
  lobby.reset();
  lobby = OpenLobby(*client);
  CLobbyMessage::Get(CLobbyMessage::Countdown).Write(received, 5, kFirst);
  client->DispatchAll(received, 0);
  EXPECT_EQ(TakeReadyMessages(*client), 1) << "a lobby opened again answers again";
}

TEST_F(NetLobbyScreenTest, ATruncatedLobbyMessageFailsItsPacket)
{
  CKitNetScreensGame game;
  game.GetPlayerViewTable()->AddPlayer(0);
  std::unique_ptr<CNetLobbyScreen> lobby = OpenLobby(game);
  for (CLobbyMessage::EKind kind :
       {CLobbyMessage::SelectMission, CLobbyMessage::Start, CLobbyMessage::Countdown, CLobbyMessage::State}) {
    CNetPacket whole;
    game.RegisterNetMessages(whole, whole);
    const CLobbyMessage& message = CLobbyMessage::Get(kind);
    // Kinds with one value are handed a second as well. Were it written, a cut after the first
    // value would leave a complete message and the check below would fail.
    message.Write(whole, kFirst, kFirst);
    // Every proper prefix is tried, from a single byte to one byte short of the whole. Length 0 is
    // left out, as an empty packet holds no message to fail.
    for (std::uint32_t length = 1; length < whole.GetLength(); ++length) {
      SCOPED_TRACE(std::string(message.GetName()) + " cut at " + std::to_string(length));
      CNetPacket cut;
      game.RegisterNetMessages(cut, cut);
      cut.SetBytes(whole.GetData(), length);
      EXPECT_FALSE(cut.ReadAndDispatch(0));
    }
  }
  // The lobby was open all along, so a cut start or countdown that took effect in spite of its
  // failure would show here.
  EXPECT_EQ(lobby->GetStartMission(), CNetLobbyScreen::kNoMission);
  EXPECT_EQ(lobby->GetSecondsShown(), CNetLobbyScreen::kNoSecondsShown);
}

} // namespace
