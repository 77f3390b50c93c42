// The escape menu over the real game object: a network game's keeps only
// configure, end game and resume, on the host and on the client alike.

#include "kit/game/KitMissionScreens.h"

#include "frontend/EscapeMenuWindow.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "ui/JImageTextButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using InGameMenusGameTest = CMissionScreenTest;
} // namespace

TEST_F(InGameMenusGameTest, ANetworkGamesEscapeMenuHasOnlyConfigureEndAndResume)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
  for (COrvane* game : {host.get(), client.get()}) {
    std::unique_ptr<CEscapeMenuWindow> menu = Open<CEscapeMenuWindow>(*game);
    EXPECT_NE(menu->GetConfigureButton(), nullptr);
    EXPECT_EQ(menu->GetSaveButton(), nullptr);
    EXPECT_EQ(menu->GetLoadButton(), nullptr);
    EXPECT_EQ(menu->GetRestartButton(), nullptr);
    EXPECT_NE(menu->GetEndButton(), nullptr);
    EXPECT_EQ(menu->GetCancelButton(), menu->GetResumeButton());
  }
}

TEST_F(InGameMenusGameTest, SinglePlayKeepsEveryButton)
{
  std::unique_ptr<COrvane> game = MakeGame();
  std::unique_ptr<CEscapeMenuWindow> menu = Open<CEscapeMenuWindow>(*game);
  EXPECT_NE(menu->GetSaveButton(), nullptr);
  EXPECT_NE(menu->GetLoadButton(), nullptr);
  EXPECT_NE(menu->GetRestartButton(), nullptr);
  EXPECT_EQ(GetEscapeMenu(), menu.get());
  menu.reset();
  EXPECT_EQ(GetEscapeMenu(), nullptr);
}
