// The two network screens drawn whole from the pictures of
// tools/make_net_screens.py, the project's fonts and the layout the
// project's data gives them, compared with the kept pictures
// (TAVREL_UPDATE_GOLDEN=1 rewrites them).

#include "kit/game/KitNetScreens.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/net/KitHostPump.h"

#include "frontend/panels/LobbyChatInput.h"
#include "frontend/panels/LobbyChatWindow.h"
#include "ui/JEditField.h"
#include "ui/JListBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Compare works in stages: it checks the size, draws into a 16-bit frame, widens that to 24 bits
// and compares the result with the kept picture.
class NetScreensGoldenTest : public CNetScreensTest
{
protected:
  // The screen drawn whole on a 16-bit frame of its size, as 24 bits.
  static void Compare(CJWindow& screen, const char* name)
  {
    // These fatal checks return from Compare at once, so a screen of another size is neither
    // compared nor written over a kept picture.
    ASSERT_EQ(screen.GetWidth(), 640);
    ASSERT_EQ(screen.GetHeight(), 480);
    CFrame frame;
    frame.Create(screen.GetWidth(), screen.GetHeight(), 16);
    screen.Draw(&frame);
    CFrame picture;
    GoldenImage::ToRgb24(frame, picture);
    GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/" + name);
  }
};

TEST_F(NetScreensGoldenTest, TheHostsLobbyCountingDown)
{
  std::unique_ptr<CKitNetScreensGame> host;
  std::unique_ptr<CKitNetScreensGame> client;
  // A fatal failure inside a helper only returns from that helper, so the wrapper ends the test
  // here, before host is dereferenced.
  ASSERT_NO_FATAL_FAILURE(MakeJoinedNetGames(host, client));
  SetMissionMask(6);
  host->GetOrvaneSaveData().GetMissionProgress().SetNextMission(kFirst);
  // Declared after both games, the lobby is destroyed before them.
  std::unique_ptr<CNetLobbyScreen> lobby = Open<CNetLobbyScreen>(*host);
  for (const char* line : {"Ada: Ready when you are.",
                           "Bea: Bring the long rifle, the guards on the east gate "
                           "carry shields and the walls are high.",
                           "Ada: On my way"}) {
    lobby->GetChatWindow()->AddLine(line);
  }
  lobby->GetChatInput()->GetField()->SetText("Cover me");
  host->RunAsCurrentGame([&] { lobby->ReceiveCountdown(3, kFirst); });
  Step(*host, *lobby);
  Compare(*lobby, "net_lobby.tga");
}

TEST_F(NetScreensGoldenTest, TheStartScreenListingAGame)
{
  auto hostSession = LocalSession();
  ASSERT_TRUE(hostSession->HostSession("Bea", "Bea's Game"));
  // The game is given the port the host session really bound, so its search reaches that host.
  std::unique_ptr<CKitNetScreensGame> game = MakeNetworkGame(hostSession->GetBoundDiscoveryPort());
  std::unique_ptr<CStartNetGameScreen> screen;
  {
    // The pump lives only while the screen opens; the list must hold Bea's game by the end of this
    // block, as row 0 is selected below.
    CKitHostPump pump(*hostSession);
    screen = Open<CStartNetGameScreen>(*game);
  }
  screen->GetNameField()->SetText("Ada");
  screen->GetGamesList()->SelectIndex(0, true);
  Step(*game, *screen);
  Compare(*screen, "start_netgame_screen.tga");
}

} // namespace
