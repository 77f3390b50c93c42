// Saved games whole: the bytes as the ".sav" file of a save listed in play,
// loaded as the quick load and the load screen load it (decoded, framed, read
// into the running game and checked); a game that loaded is run a step and
// saved again, and one that was refused must leave the game it was asked in.

#include "FuzzGame.h"
#include "FuzzHarness.h"
#include "FuzzMaps.h"

#include "kit/missions/KitInterfaceMarkers.h"

#include "core/FileHandle.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/ScreenDepth.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr const char* kDescription = "CSaveGameDescription\r\n{\r\nIs In Game=1\r\n}\r\n";

// The pictures play cannot start without: the info bar's open button, black.
void ListInfoBarPictures()
{
  const char* names[] = {"!None", "Info Bar/Open Button Default", "Info Bar/Open Button Press"};
  for (const char* entry : {names[1], names[2]}) {
    CFrame frame;
    frame.Create(8, 8, GetScreenBitDepth());
    frame.Clear();
    frame.SaveFrameFile(("Cache/" + std::string(entry) + "." + GetFrameExtension()).c_str(), kOpenMakeFolders);
  }
  GetInterfaceFrameTable().SetEntries(names, 3);
}

// The project's small map in play, as a load finds the running game. The
// tables are listed again each time: a load of another mission's save
// empties them.
COrvane& GameInPlay()
{
  COrvane& game = FuzzGame();
  PrepareMapModels();
  Kit::ListInterfaceMarkers();
  ListInfoBarPictures();
  if (game.GetLayerHolder().GetCount() == 0) {
    LinkDataFolder("Levels");
    game.StartNewGame(0, "Tiny", "$0,0", nullptr);
    game.ActivateGameMode();
  }
  return game;
}

std::vector<std::string> SavedGameFileSeeds()
{
  COrvane& game = GameInPlay();
  std::vector<std::string> seeds;
  if (game.GetRoles().GetSaveGames().SaveGameFile("Seed", "Seed", false, nullptr)) {
    seeds.push_back(ReadWorkFile("Save Game/Seed.sav"));
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(savedgamefile, &SavedGameFileSeeds, EFuzzFatal::Finding)
{
  COrvane& game = GameInPlay();
  const int layersBefore = game.GetLayerHolder().GetCount();
  WriteWorkFile("Save Game/Fuzz.sav", bytes);
  WriteWorkFile("Save Game/Fuzz.DSC", kDescription);
  if (!game.GetRoles().GetSaveGames().LoadGameFile("Fuzz")) {
    // Refused after play was left, the running game was put back.
    if (layersBefore > 0 && game.GetLayerHolder().GetCount() == 0) {
      std::fprintf(stderr, "a refused load left no game in play\n");
      std::abort();
    }
    return;
  }
  game.Update(1.0f / 30.0f);
  game.GetRoles().GetSaveGames().SaveGameFile("Again", "Again", false, nullptr);
}
