#pragma once
// The scene of the two network screens on top of the mission screens': the
// screens' pictures drawn by tools/make_net_screens.py, the project's fonts,
// a game laid out as data/Rules.txt lays the screens out that records the
// flow steps it is asked for, and five missions:
//   0 "Mission 01/First"    lobby line "Welcome" of the script "Lobby"
//   1 "Mission 02/Second"
//   2 "Mission 03/Hidden"   not available in a network game
//   3 "Mission 04/Nameless" without a name
//   4 "Mission 33/Wrapped"  number 33: bit 1 of the mask, as mission 1
// Network sessions listen on this machine only, on ports the system picks.

#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitMissionScreens.h"

#include "frontend/orvane/OrvaneChooseNetGameMenu.h"
#include "frontend/orvane/OrvaneNetLobbyMenu.h"
#include "frontend/screens/NetLobbyScreen.h"
#include "frontend/screens/StartNetGameScreen.h"
#include "graphics/Font.h"
#include "net/EnetNetSession.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A game whose network screens are laid out as the project's data lays them
// out, and which records the flow steps instead of running them.
class CKitNetScreensGame : public COrvane
{
public:
  static constexpr int kSmallBlueFont = 5;

  CKitNetScreensGame()
  {
    rules.ResetProperties();
    LayOutStartScreen(Definition<COrvaneChooseNetGameMenu>(CStartNetGameScreen::kMenuId));
    LayOutLobby(Definition<COrvaneNetLobbyMenu>(CNetLobbyScreen::kMenuId));
  }
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return rules.FindMenuEntry(menuId); }
  void AdvanceGameFlow(CJWindow* /*window*/, int code) override { steps.push_back(code); }

  template <class TDefinition> TDefinition& Definition(int menuId)
  {
    return *dynamic_cast<TDefinition*>(rules.FindMenuEntry(menuId)->GetDefinition());
  }

  COrvaneCustomRules rules;
  std::vector<int> steps;

private:
  static void Place(SMenuButton& button, int x, int y, const char* text)
  {
    button.pos = SIntPair{x, y};
    button.textPos = SIntPair{0, 0};
    button.text = text;
    button.font = kSmallBlueFont;
  }
  static void LayOutStartScreen(COrvaneChooseNetGameMenu& layout)
  {
    layout.GetListPos() = SIntPair{60, 60};
    layout.GetListSize() = SIntPair{320, 220};
    layout.GetNamePos() = SIntPair{60, 340};
    layout.GetNameSize() = SIntPair{200, 20};
    layout.GetEnterNameTextPos() = SIntPair{220, 312};
    Place(layout.GetJoinGameButton(), 440, 80, "&Join");
    Place(layout.GetCreateGameButton(), 440, 116, "&Create");
    Place(layout.GetRefreshButton(), 440, 152, "&Refresh");
    Place(layout.GetIPXButton(), 440, 230, "IPX");
    Place(layout.GetTCPButton(), 440, 262, "TCP");
    Place(layout.GetCancelButton(), 440, 400, "Cancel");
  }
  static void LayOutLobby(COrvaneNetLobbyMenu& layout)
  {
    layout.GetChatPos() = SIntPair{20, 250};
    layout.GetChatMarginSize() = SIntPair{6, 6};
    layout.GetPlayerListPos() = SIntPair{20, 40};
    layout.GetPlayerNamePos() = SIntPair{10, 10};
    layout.GetMissionListPos() = SIntPair{240, 40};
    layout.GetMissionDescPos() = SIntPair{240, 160};
    layout.GetMissionDescTextPos() = SIntPair{10, 8};
    layout.GetChatInputPos() = SIntPair{20, 408};
    layout.GetChatFieldInputPos() = SIntPair{8, 6};
    layout.GetCountdownPos() = SIntPair{24, 456};
    Place(layout.GetStartButton(), 400, 450, "&Start");
    Place(layout.GetExitButton(), 520, 450, "E&xit");
    Place(layout.GetSendChatButton(), 512, 6, "Se&nd");
  }
};

class CNetScreensTest : public CMissionScreenTest
{
protected:
  static constexpr int kFirst = 0;
  static constexpr int kSecond = 1;
  static constexpr int kHidden = 2;
  static constexpr int kNameless = 3;
  static constexpr int kWrapped = 4;

  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    // Drawn where the mission screens' pictures are: in the current folder.
    const std::string tool = std::string("python3 -c \"import sys; sys.path.insert(0, '") + TAVREL_SOURCE_DIR +
                             "/tools'); import make_net_screens; make_net_screens.draw('.')\"";
    ASSERT_TRUE(Run(tool)) << tool;
    static const char* const kPictures[] = {
        "Start Netgame Menu/Background",
        "Start Netgame Menu/Join Default",
        "Start Netgame Menu/Create Default",
        "Start Netgame Menu/Refresh Default",
        "Start Netgame Menu/Cancel Default",
        "Start Netgame Menu/IPX Default",
        "Start Netgame Menu/TCP Default",
        "Net Lobby/Background",
        "Net Lobby/Player List Background",
        "Net Lobby/Mission List Window",
        "Net Lobby/Mission Description Window",
        "Net Lobby/Chat Window Background",
        "Net Lobby/Chat Input Background",
        "Net Lobby/Start Default",
        "Net Lobby/Exit Default",
        "Net Lobby/Send Default",
        "Confirm Dialog/Background",
        "Confirm Dialog/Yes",
        "Confirm Dialog/No",
    };
    GetInterfaceFrameTable().SetEntries(kPictures, static_cast<int>(std::size(kPictures)));
    static const char* const kFontNames[] = {"Courier", "Large",      "Orvane Small",    "Orvane Title Red",
                                             "Small",   "Small Blue", "Zerava Vadodedad"};
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts",
                          std::filesystem::copy_options::recursive);
    GetFontTable().SetEntries(kFontNames, static_cast<int>(std::size(kFontNames)));
    // Entry 0 of the scripts is every choice's default (none): the lobby's
    // lines come from a script after it.
    WriteFile("Levels/Lobby.VQX", ":Welcome\r\nFirst line.\r\n\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
    WriteNetMission("Mission 01/First", "Mission Name=First\r\nNet Lobby Script=Lobby\r\nNet Lobby Text=Welcome\r\n");
    WriteNetMission("Mission 02/Second", "Mission Name=Second\r\n");
    WriteNetMission("Mission 03/Hidden", "Mission Name=Hidden\r\nAvailable in Net Game=0\r\n");
    WriteNetMission("Mission 04/Nameless", "");
    WriteNetMission("Mission 33/Wrapped", "Mission Name=Wrapped\r\n");
    ASSERT_EQ(CMissionDescriptionTable::Build(), 5);
  }

  void TearDown() override
  {
    GetFontTable().SetEntries(nullptr, 0);
    CMissionScreenTest::TearDown();
  }

  static void WriteNetMission(const std::string& name, const std::string& keys)
  {
    WriteFile("Levels/" + name + ".MDS", "CMissionDescription\r\n{\r\n" + keys + "}\r\n");
  }

  static void SetMissionMask(int mask)
  {
    ASSERT_TRUE(WriteSettingInt(GetSettingsFileName(), "Net Game", "Game Info", mask));
  }

  // A network session of this machine only, on ports the system picks.
  static std::unique_ptr<CEnetNetSession> LocalSession()
  {
    auto session = std::make_unique<CEnetNetSession>(nullptr);
    session->SetListenAddress("127.0.0.1");
    session->SetGamePort(0);
    session->SetDiscoveryPort(0);
    return session;
  }

  // A laid-out game on a network session that looks for games at the port.
  static std::unique_ptr<CKitNetScreensGame> MakeNetworkGame(std::uint16_t discoveryPort)
  {
    auto game = std::make_unique<CKitNetScreensGame>();
    game->GetPlayerViewTable()->AddPlayer(0);
    std::unique_ptr<CEnetNetSession> session = LocalSession();
    session->SetDiscoveryPort(discoveryPort);
    game->SetNetSession(std::move(session));
    return game;
  }

  // Two laid-out games joined by the loopback session, the host counting the
  // client's slot in use and knowing both names.
  static void MakeJoinedNetGames(std::unique_ptr<CKitNetScreensGame>& host, std::unique_ptr<CKitNetScreensGame>& client)
  {
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(host, client));
    CNetSession& session = *host->GetNetSession();
    session.MarkSlotInUse(1, true);
    session.SetSlotName(0, "Ada");
    session.SetSlotName(1, "Bea");
  }

  // One frame of a game and its screen: the game's update, the screen's,
  // then the rendering that delivers the packets.
  template <class TScreen> static void Frame(COrvane& game, TScreen& screen, float seconds = kFrameStep)
  {
    game.RunAsCurrentGame([&] {
      game.Update(seconds);
      screen.Update(seconds);
    });
    game.Render();
  }
};
