#pragma once
// A game object over maps written to "Levels/" in a fresh current folder:
// the model "Member" (a centred box of 50 hit points) as the squad's body
// model, the roster Ada, Bo and Cy, marker parts to name places, and squad
// members placed on a map. The game object is made last and gone first.

#include "kit/entities/KitModels.h"
#include "kit/kernel/SortList2DTestPart.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitLiveStateGame.h"

#include "game/Orvane.h"
#include "game/players/EntityOrvaneTeamMember.h"
#include "kernel/Layer.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

class CKitOrvaneMapGame : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Member", {{"Idle", 1}}, Kit::kCentredBox, "50"));
    // The roster records name no portrait: their body model is entry 0.
    // Fighters are placed as model 1 (Kit::PlaceFighter): the same file.
    const char* models[] = {"Member", "Member"};
    GetModelTable().SetEntries(models, 2);
    std::filesystem::create_directories("Levels");
    Kit::ListInterfaceMarkers();
  }
  void TearDown() override
  {
    m_game.reset();
    ModelTest::ModelFiles::TearDown();
  }

  // A new game object (the old one gone first: actions reach the newest)
  // with the roster; SetupNewGame first when the game should be in play.
  void MakeGame(bool inPlay = false)
  {
    m_game.reset();
    m_game = std::make_unique<COrvane>();
    if (inPlay) {
      m_game->GetRoles().GetGameFlow().SetupNewGame();
    }
    for (const char* name : {"Ada", "Bo", "Cy"}) {
      AppendKitRosterMember(State())->SetPropertyFromText("First Name", name, nullptr);
    }
  }
  // A 2 x 2 marker; a part placed on it is centred on (x, y).
  static CGridTestPart* Marker(const char* name, float x, float y)
  {
    auto* marker = new CGridTestPart(name, x, y, 2, 2);
    marker->SetFlagWord(LayerPartVisible);
    return marker;
  }
  static void WriteMap(const char* name, std::initializer_list<CLayerPart*> parts)
  {
    CLayer map;
    map.GetRecord().SetSize(640, 480);
    for (CLayerPart* part : parts) {
      map.AddPart(part);
    }
    ASSERT_TRUE(map.WriteTextFile((std::string("Levels/") + name + ".qop").c_str()));
  }
  COrvaneSaveData& State() { return m_game->GetOrvaneSaveData(); }
  CLayer* Map() { return m_game->GetPlayerLayer(0); }
  // A squad member of the body model showing "Idle" at (x, y) on the map.
  static CEntityOrvaneTeamMember* AddMember(CLayer& map, const char* name, float x, float y)
  {
    auto* member = new CEntityOrvaneTeamMember;
    Kit::PlaceFighter(map, member, name, x, y, 0);
    member->SetModel(0);
    member->SetSequence("Idle");
    return member;
  }
  static SFloatPair CentreOf(const CLayerPart* part)
  {
    SFloatPair centre{0, 0};
    part->GetCenter(centre);
    return centre;
  }

  std::unique_ptr<COrvane> m_game;
};
