// The road of an item use, headless, on the project's own map "Road"
// (tools/make_road.py) in the game: the squad member "Scout", ordered onto
// the guard, uses its energy weapon through the item (the noise, the beam
// that hits, the reuse delay, the spent energy); a grenade thrown into a pool
// runs its water action; a wrench's strike destroys a crate.

#include "kit/TestPaths.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/kernel/ProjectMapScene.h"

#include "ai/noise/NoiseManager.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityProjectile.h"
#include "entities/PulvarShot.h"
#include "game/Orvane.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "missions/OrvaneSaveData.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Definitions by entry: 0 "!None", 1 "Blaster" (an energy weapon firing a
// beam that reaches 400 pixels), 2 "Grenade" (a thrown crate whose landing
// in water runs the recording action "splash"), 3 "Wrench" (a strike of 40
// pixels that deals 60).
constexpr int kRoadBlaster = 1;
constexpr int kRoadGrenade = 2;
constexpr int kRoadWrench = 3;
// The height of the scout's shots above the ground.
constexpr float kRoadShotHeight = 12.0f;
// The lane west of the wall, where the scout stands.
constexpr float kRoadLaneY = 240.0f;

class WeaponRoadTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    CRecordingTestAction::ClearRuns();
    FillKitInventoryTypes();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Blaster", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tWeapon Damage=30\r\n\tDamage Type=Unavoidable\r\n"
                           "\tStrike Damage Radius=400\r\n\tShot Duration=0.5\r\n\tReuse Delay=0.3\r\n"
                           "\tDischarge Action=CShootEnergyWeaponAction\r\n\t{\r\n\t}\r\n");
    WriteKitItemDefinition(
        "Grenade", "COrvaneInventoryItemDefinition",
        "\tInventory Type=Secondary\r\n\tProjectile=Crate\r\n"
        "\tDischarge Action=CThrowProjectileWeaponAction\r\n\t{\r\n\t\tVelocity Factor=1\r\n"
        "\t\tGravity AI=CThrowGravityAI\r\n\t\t{\r\n\t\t\tHit Water Action=CRecordingTestAction\r\n\t\t\t{\r\n"
        "\t\t\t\tLabel=splash\r\n\t\t\t}\r\n\t\t}\r\n\t}\r\n");
    WriteKitItemDefinition("Wrench", "COrvaneInventoryItemDefinition",
                           "\tInventory Type=Primary\r\n\tWeapon Damage=60\r\n\tDamage Type=Unavoidable\r\n"
                           "\tStrike Damage Radius=40\r\n\tDischarge Action=CStrikeTargetAction\r\n\t{\r\n\t}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_water = 1u << GetCategoryList().AddName("Obstacle Water");
    GetCategoryList().AddName("Obstacle Pit");
    // The crate's model names its sounds.
    std::filesystem::create_directory_symlink(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Sounds", "Sounds");
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    m_game = std::make_unique<COrvane>();
    m_map.SetGameContext(m_game.get());
    m_map.Load("Road.qop", {"Trooper", "Door", "Footman", "Crate", "Blast"});
    m_scout = m_map.FindNamed<CEntityCharacter>("Scout");
    ASSERT_NE(m_scout, nullptr);
    m_game->GetOrvaneSaveData().GetTeam().SetCurrentTeam({m_scout});
  }

  void TearDown() override
  {
    m_map.Unload();
    m_game.reset();
    GetInventoryDefinitionTable().Clear();
    GetSoundBank().Clear();
    CRecordingTestAction::ClearRuns();
    CFileTest::TearDown();
  }

  template <class TItem> TItem* Give(int definition)
  {
    auto* item = new TItem();
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    EXPECT_TRUE(m_scout->GetInventoryObject().AddItem(item));
    return item;
  }

  // The order onto the part: the scout targets it and uses the item on it,
  // as its discharge would.
  bool UseOn(COrvaneInventoryItem* item, int definition, CLayerPart* target)
  {
    m_scout->SetCurrentTarget(target);
    m_scout->SetLastDischargeDefinitionIndex(definition);
    return item->UseOn(m_scout, target, 0.0f, 0.0f, kRoadShotHeight);
  }

  // A crate with its centre at the point and only the flags given.
  CEntityAnimated* AddCrate(const char* name, float x, float y, std::uint32_t flags)
  {
    auto* crate = new CEntityAnimated();
    crate->ResetProperties();
    crate->SetName(name);
    crate->SetModel(GetModelTable().Find("Crate"));
    crate->SetPosition(x, y);
    crate->AssignFlags(flags);
    EXPECT_TRUE(Layer()->AddPart(crate));
    crate->MoveCenterTo(x, y);
    return crate;
  }

  template <class T> std::vector<T*> PartsOf()
  {
    CObjectPointerList found;
    Layer()->GetRecord().GetParts().FindByClass(found, T::GetStaticClassInfo(), 0, 0, 0);
    std::vector<T*> parts;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      parts.push_back(found.GetPartAs<T>(i));
    }
    return parts;
  }

  void Step() { Layer()->GetRecord().UpdateParts({CRect(0, 0, 640, 480)}, kFrameStep); }

  CLayer* Layer() { return m_map.GetLayer(); }

  std::unique_ptr<COrvane> m_game;
  TProjectMapScene<> m_map;
  CEntityCharacter* m_scout = nullptr;
  std::uint32_t m_water = 0;
};

TEST_F(WeaponRoadTest, TheScoutsEnergyWeaponIsHeardFiresABeamThatHitsAndSpendsItsEnergy)
{
  auto* blaster = Give<COrvaneEnergyWeaponInventoryItem>(kRoadBlaster);
  CLayerPart* guard = m_map.FindNamed("Guard");
  ASSERT_NE(guard, nullptr);
  guard->SetPosition(260.0f, kRoadLaneY - 6.0f);
  ASSERT_TRUE(UseOn(blaster, kRoadBlaster, guard));

  const CNoiseManager& noises = m_game->GetOrvaneSaveData().GetNoiseManager();
  EXPECT_EQ(noises.GetCount(), 1u);
  EXPECT_FLOAT_EQ(blaster->GetReuseDelay(), 0.3f);
  EXPECT_FLOAT_EQ(blaster->GetCharge(), 80.0f);
  ASSERT_EQ(PartsOf<CPulvarShot>().size(), 1u);
  CPulvarShot* beam = PartsOf<CPulvarShot>()[0];
  EXPECT_EQ(beam->GetCreatedBy(), m_scout);
  EXPECT_EQ(beam->GetHeightInt(), 12);
  for (int step = 0; step < 10 && !beam->HasCollided(); ++step) {
    Step();
  }
  EXPECT_TRUE(beam->HasCollided());
  SFloatPair guardCentre;
  guard->GetCenter(guardCentre);
  EXPECT_NEAR(beam->GetEndPos().x, guardCentre.x, 12.0f);
  // Not ready again until the delay has run and while the store is short.
  EXPECT_FALSE(blaster->IsReady(m_scout));
}

TEST_F(WeaponRoadTest, AGrenadeThrownIntoAPoolRunsItsWaterAction)
{
  auto* grenades = Give<COrvaneProjectileWeaponInventoryItem>(kRoadGrenade);
  grenades->SetQuantity(2);
  SFloatPair from;
  m_scout->GetCenter(from);
  // A pool on the lane, 120 pixels east: water, flat, so that a throw flies
  // over it and a walker would not.
  AddCrate("Pool", from.x + 120.0f, from.y, LayerPartActive | LayerPartCollideable | m_water);
  m_scout->SetTargetingPoint(SFloatPair{from.x + 120.0f, from.y});
  ASSERT_TRUE(UseOn(grenades, kRoadGrenade, nullptr));
  EXPECT_EQ(grenades->GetQuantity(), 1);
  ASSERT_EQ(PartsOf<CEntityProjectile>().size(), 1u);
  for (int step = 0; step < 90 && CRecordingTestAction::Runs().empty(); ++step) {
    Step();
  }
  ASSERT_EQ(CRecordingTestAction::RunLabels(), std::vector<std::string>{"splash"});
}

TEST_F(WeaponRoadTest, AWrenchStrikeDestroysACrate)
{
  auto* wrench = Give<COrvaneHandWeaponInventoryItem>(kRoadWrench);
  SFloatPair from;
  m_scout->GetCenter(from);
  CEntityAnimated* crate =
      AddCrate("Crate", from.x + 20.0f, from.y,
               LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartFullHeight | LayerPartHasHitPoints);
  ASSERT_TRUE(UseOn(wrench, kRoadWrench, crate));
  EXPECT_FALSE(crate->IsAlive());
}

} // namespace
