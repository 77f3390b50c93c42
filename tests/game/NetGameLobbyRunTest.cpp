// Two games in one process over the network session on 127.0.0.1, each
// through its own screens: the host creates a game on its start screen, the
// client finds it on its own and joins, both meet in the lobby, the host's
// countdown starts the mission on both, and when the client leaves the host
// tells its players so.

#include "kit/game/KitNetScreens.h"
#include "kit/net/KitHostPump.h"

#include "frontend/panels/LobbyChatInput.h"
#include "frontend/panels/LobbyChatWindow.h"
#include "ui/JEditField.h"
#include "ui/JListBox.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{

class NetGameLobbyRunTest : public CNetScreensTest
{
protected:
  // Frames of both games until the condition holds (at most some seconds of
  // wall time: the packets cross a real socket).
  bool FramesUntil(const std::function<bool()>& done)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      Frame(*m_client, *m_clientLobby);
      Frame(*m_host, *m_hostLobby);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static bool HasLine(CNetLobbyScreen& lobby, const std::string& part)
  {
    const std::vector<std::string>& lines = lobby.GetChatWindow()->GetLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  static void Click(COrvane& game, CStartNetGameScreen& screen, CJWindow* button)
  {
    game.RunAsCurrentGame([&] { screen.OnButton(button, CJWindow::kNotifyClick); });
  }

  std::unique_ptr<CKitNetScreensGame> m_host;
  std::unique_ptr<CKitNetScreensGame> m_client;
  std::unique_ptr<CNetLobbyScreen> m_hostLobby;
  std::unique_ptr<CNetLobbyScreen> m_clientLobby;
};

TEST_F(NetGameLobbyRunTest, CreateFindJoinMeetCountDownStartAndLeave)
{
  m_host = MakeNetworkGame(0);
  std::unique_ptr<CStartNetGameScreen> hostStart = Open<CStartNetGameScreen>(*m_host);
  hostStart->GetNameField()->SetText("Ada");
  Click(*m_host, *hostStart, hostStart->GetCreateButton());
  ASSERT_EQ(m_host->steps, std::vector<int>{COrvaneGameFlow::FlowNetGameStart});
  auto& hostSession = dynamic_cast<CEnetNetSession&>(*m_host->GetNetSession());
  ASSERT_TRUE(hostSession.IsRunning());

  m_client = MakeNetworkGame(hostSession.GetBoundDiscoveryPort());
  std::unique_ptr<CStartNetGameScreen> clientStart;
  {
    // The host answers the client's probes and join while the client waits.
    CKitHostPump pump(hostSession);
    clientStart = Open<CStartNetGameScreen>(*m_client);
    ASSERT_EQ(clientStart->GetGamesList()->GetRowCount(), 1);
    EXPECT_STREQ(clientStart->GetGamesList()->GetRowText(0), "Ada's Game");
    clientStart->GetNameField()->SetText("Cid");
    clientStart->GetGamesList()->SelectIndex(0, true);
    Click(*m_client, *clientStart, clientStart->GetJoinButton());
  }
  ASSERT_EQ(m_client->steps, std::vector<int>{COrvaneGameFlow::FlowNetGameStart});
  ASSERT_TRUE(m_client->GetNetSession()->IsRunning());
  EXPECT_FALSE(m_client->GetNetSession()->IsHost());

  // The flow's network start: the lobby in each start screen's place.
  m_host->GetOrvaneSaveData().GetMissionProgress().SetNextMission(kFirst);
  m_hostLobby = Open<CNetLobbyScreen>(*m_host);
  m_clientLobby = Open<CNetLobbyScreen>(*m_client);
  ASSERT_TRUE(FramesUntil([&] {
    return m_host->GetPlayerViewTable()->GetCount() == 2 && m_clientLobby->GetSelectedMission() == kFirst &&
           std::string(m_client->GetNetSession()->GetSlotName(0)) == "Ada";
  }));
  EXPECT_STREQ(m_host->GetNetSession()->GetSlotName(1), "Cid");
  EXPECT_EQ(m_clientLobby->GetListedMissions(), (std::vector<int>{kFirst, kWrapped}));

  m_clientLobby->GetChatInput()->GetField()->SetText("Ready");
  m_client->RunAsCurrentGame([&] { m_clientLobby->OnButton(m_clientLobby->GetSendButton(), CJWindow::kNotifyClick); });
  ASSERT_TRUE(
      FramesUntil([&] { return HasLine(*m_hostLobby, "Cid: Ready") && HasLine(*m_clientLobby, "Cid: Ready"); }));

  m_host->RunAsCurrentGame([&] { m_hostLobby->OnButton(m_hostLobby->GetStartButton(), CJWindow::kNotifyClick); });
  ASSERT_TRUE(FramesUntil([&] { return m_host->steps.size() == 2 && m_client->steps.size() == 2; }));
  for (CKitNetScreensGame* game : {m_host.get(), m_client.get()}) {
    EXPECT_EQ(game->steps.back(), CNetLobbyScreen::kNetworkStartStep);
    EXPECT_EQ(game->GetOrvaneSaveData().GetMissionProgress().GetNextMission(), kFirst);
  }
  EXPECT_TRUE(hostSession.IsJoiningDisabled()) << "no one joins a started game";

  dynamic_cast<CEnetNetSession&>(*m_client->GetNetSession()).CloseSession();
  ASSERT_TRUE(FramesUntil([&] { return HasLine(*m_hostLobby, "Cid has left the game."); }));
  EXPECT_EQ(m_host->GetPlayerViewTable()->GetCount(), 1);
}

} // namespace
