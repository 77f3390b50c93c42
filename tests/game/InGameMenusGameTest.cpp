// The in-game menus over the real game object: a network game's escape menu
// keeps only configure, end game and resume, on the host and on the client
// alike; the map chooser lists the project's own maps.

#include "kit/game/KitMissionScreens.h"

#include "core/FileList.h"
#include "core/FileSearch.h"
#include "frontend/screens/SelectMapDialog.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "ui/JImageTextButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using InGameMenusGameTest = CMissionScreenTest;
} // namespace

TEST_F(InGameMenusGameTest, ANetworkGamesEscapeMenuHasOnlyConfigureEndAndResume)
{
  std::unique_ptr<COrvane> host;
  std::unique_ptr<COrvane> client;
  // A fatal assertion inside the helper ends only the helper. The wrapper ends this test too,
  // before the loop can use a game that was not made.
  ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(host, client));
  for (COrvane* game : {host.get(), client.get()}) {
    std::unique_ptr<CEscapeMenuWindow> menu = Open<CEscapeMenuWindow>(*game);
    EXPECT_NE(menu->GetConfigureButton(), nullptr);
    // Null means that the menu has no such button at all, not that it is disabled.
    EXPECT_EQ(menu->GetSaveButton(), nullptr);
    EXPECT_EQ(menu->GetLoadButton(), nullptr);
    EXPECT_EQ(menu->GetRestartButton(), nullptr);
    EXPECT_NE(menu->GetEndButton(), nullptr);
    // Both getters must name one button, so cancelling the menu and resuming the game cannot drift
    // apart.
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
  // Destroying the window must also clear the pointer that GetEscapeMenu returns, or later callers
  // would reach a dead menu.
  menu.reset();
  EXPECT_EQ(GetEscapeMenu(), nullptr);
}

TEST_F(InGameMenusGameTest, TheMapChooserListsTheProjectsOwnMaps)
{
  namespace fs = std::filesystem;
  std::vector<std::string> maps;
  fs::create_directories("Levels");
  // The expected list is gathered while copying, so it follows the project's folder when maps are
  // added or removed.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TAVREL_SOURCE_DIR) / "data" / "Levels")) {
    if (entry.path().extension() == ".qop") {
      fs::copy_file(entry.path(), fs::path("Levels") / entry.path().filename(), fs::copy_options::overwrite_existing);
      maps.push_back(entry.path().filename().string());
    }
  }
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(maps.empty());
  CFileSearchSpec spec;
  // The search takes the extension without its dot, whereas std::filesystem's extension() above
  // includes it.
  spec.Set("Levels/", "qop");
  auto dialog = std::make_unique<CSelectMapDialog>(nullptr, spec);
  std::vector<std::string> listed;
  for (int i = 0; i < dialog->GetFileList().GetCount(); ++i) {
    // Reduced to the bare file name, the form in which the expected names were stored.
    listed.emplace_back(fs::path(dialog->GetFileList().GetName(i)).filename().string());
  }
  // Directory iteration has no specified order, so both lists are sorted before they are compared.
  std::sort(maps.begin(), maps.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, maps);
}
