#pragma once
// The game object on the project's own data, as the benchmarks that play a
// map start it: the math tables filled and the classes sorted (as the
// application does at start-up), a scratch folder (CBenchFolder) in which the
// named folders of the project's data are linked, and the info bar's open
// button pictures listed, since play opens the info bar and it cannot be made
// without them (their files may be absent: it then draws nothing). The game
// is made by MakeGame, once the benchmark has set the tables it needs.

#include "BenchFolder.h"
#include "BenchModels.h"

#include "core/ClassRegistry.h"
#include "core/FastMath.h"
#include "game/Orvane.h"
#include "graphics/InterfaceFrameTable.h"

#include <filesystem>
#include <initializer_list>
#include <memory>

class CBenchGame
{
public:
  explicit CBenchGame(std::initializer_list<const char*> linkedDataFolders)
  {
    InitMathTables();
    CClassRegistry::Get().Sort();
    std::filesystem::create_directories("Levels");
    for (const char* folder : linkedDataFolders) {
      std::filesystem::create_directory_symlink(GetDataFolder() / folder, folder);
    }
    const char* frames[] = {"!None", "Info Bar/Open Button Default", "Info Bar/Open Button Press"};
    GetInterfaceFrameTable().SetEntries(frames, 3);
  }
  ~CBenchGame()
  {
    EndGame();
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
  }
  CBenchGame(const CBenchGame&) = delete;
  CBenchGame& operator=(const CBenchGame&) = delete;

  static std::filesystem::path GetDataFolder() { return std::filesystem::path(TAVREL_SOURCE_DIR) / "data"; }

  COrvane& MakeGame()
  {
    m_game = std::make_unique<COrvane>();
    return *m_game;
  }
  COrvane& GetGame() { return *m_game; }
  // For a benchmark whose tables the game uses until it goes.
  void EndGame() { m_game.reset(); }

private:
  // First, so that the game goes before its folder.
  CBenchFolder m_folder;
  std::unique_ptr<COrvane> m_game;
};
