#pragma once
// What the layer game's tests share: a game that records what its hooks are
// asked to do, and a small map written into the test's folder.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kit/core/ObjectTestHelpers.h"
#include "world/LayerGame.h"

#include <filesystem>
#include <string>
#include <vector>

class CTestLayerGame : public CLayerGame
{
public:
  struct SSound {
    int index;
    float x, y;
    int mode;
  };

  // A rock-model animated entity per player when makeCharacters is set.
  CLayerPart* GetPlayerCharacter(int) override
  {
    if (!makeCharacters) {
      return nullptr;
    }
    auto* character = new CEntityAnimated();
    character->SetModel(1);
    return character;
  }
  void ProcessPlayerInput(float seconds, int player) override
  {
    inputPlayers.push_back(player);
    CLayerGame::ProcessPlayerInput(seconds, player);
  }
  void PlayLayerSound(CLayer*, int soundIndex, const SFloatPair& point, int mode) override
  {
    sounds.push_back(SSound{soundIndex, point.x, point.y, mode});
  }
  void PlayVoiceOver(int entry) override { voiceOvers.push_back(entry); }
  bool ShowEscapeMenu() override
  {
    ++escapeMenus;
    return true;
  }

  std::vector<int> inputPlayers;
  std::vector<SSound> sounds;
  std::vector<int> voiceOvers;
  int escapeMenus = 0;
  bool makeCharacters = false;
};

// Model 1 of the table: "Rock", one 6 x 5 sprite over a square shape, so
// that its entities have bounds and lie in the grid.
inline void WriteRockModel()
{
  ASSERT_TRUE(ModelTest::WriteModelFile("Rock", [](CModel& rock) {
    rock.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    rock.SetPropertyFromText("Bounds Poly", "-4, -4, 4, -4, 4, 4, -4, 4", nullptr);
  }));
  ModelTest::SetModelTable({"Rock"});
}

// A map, "Levels/<name>.qop" (1024 x 768 pixels unless given), with the
// scenery entity "Rock" (model 1) at (200, 150).
inline void WriteTestMap(const char* name, int width = 1024, int height = 768)
{
  WriteRockModel();
  std::filesystem::create_directories("Levels");
  CLayer layer;
  CTextObjectFile file;
  const std::string record = "CLayerSaveData\r\n{\r\n\tWidth=" + std::to_string(width) +
                             "\r\n\tHeight=" + std::to_string(height) + "\r\n}\r\n";
  file.AttachStream(MemoryStreamOf(record), kOpenRead, true);
  layer.LoadFromText(file);
  auto* rock = new CEntityBase();
  rock->SetName("Rock");
  rock->SetModel(1);
  rock->SetPosition(200, 150);
  layer.AddPart(rock);
  layer.WriteTextFile((std::string("Levels/") + name + ".qop").c_str());
}
