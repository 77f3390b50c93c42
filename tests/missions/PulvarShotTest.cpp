// The beam shot: its timeline, what stops it and what passes, the hit it
// applies and reports, the noise of a squad member's hit, and its flashes.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitUpdateStep.h"

#include "ai/noise/Noise.h"
#include "core/FastMath.h"
#include "entities/EntityWalking.h"
#include "entities/PulvarShot.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "kernel/messages/HitTargetMessage.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace EntityTest;

constexpr std::uint32_t kTeamMemberCategory = 0x0004;
constexpr int kBox = 5;
// Item definitions by entry: a beam weapon with both flashes and 30 points
// of unavoidable damage,
// one with a hit flash only, and a definition of the engine's own kind.
constexpr int kBeamer = 0;
constexpr int kHitFlashOnly = 1;
constexpr int kPlain = 2;

// The game state and the squad's category that the beam asks the game for.
class CBeamGame : public CLoggingGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  std::uint32_t GetTeamMemberCategoryMask() const override { return kTeamMemberCategory; }
  COrvaneSaveData saveData;
};

// Records the hit-target messages its part is offered.
class CHitRecordingAI : public CAIBase
{
public:
  bool HandleMessage(CLayerPart*, CAIMessage& message) override
  {
    if (message.GetType() == CHitTargetMessage::GetTypeId()) {
      hits.push_back(static_cast<CHitTargetMessage&>(message).GetPartHit());
      return true;
    }
    return false;
  }
  std::vector<CLayerPart*> hits;
};

// Beside the entity models: "Box" (100 hit points, a closed 20 x 20 shape
// around its position) and "Flash" (4 frames at 10 per second).
class PulvarShotTest : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    InitMathTables();
    m_layer->SetGameContext(&m_game);
    ASSERT_TRUE(WriteBoxModel());
    WriteModel("Flash", 0.0f, [](CModel& model) { model.AddSequence("Glow", ModelTest::MakeSequence(1, 4, 10.0f)); });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Box", "Flash"});
    WriteDefinition("Beamer", "COrvaneInventoryItemDefinition",
                    "Weapon Damage=30\nDamage Type=Unavoidable\nShot Flash=Flash\nHit Flash=Flash\nItem Range=300\n");
    WriteDefinition("HitFlashOnly", "COrvaneInventoryItemDefinition", "Hit Flash=Flash\n");
    WriteDefinition("Plain", "CInventoryItemDefinition", "Shot Flash=Flash\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
  }

  // The entity models' shapes are open outlines; the parts a beam meets need
  // closed ones.
  static bool WriteBoxModel()
  {
    return ModelTest::WriteModelFile("Box", [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.SetPropertyFromText("Hit Points", "100", nullptr);
      model.SetPropertyFromText("Bounds Poly", "-10, -10, 10, -10, 10, 10, -10, 10, -10, -10", nullptr);
    });
  }

  static void WriteDefinition(const std::string& name, const std::string& className, const std::string& body)
  {
    std::string lines;
    for (std::size_t at = 0; at < body.size();) {
      const std::size_t end = body.find('\n', at);
      lines += "\t" + body.substr(at, end - at) + "\r\n";
      at = end + 1;
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", className + "\r\n{\r\n" + lines + "}\r\n");
  }

  // A part of the box model on the layer that stops beams.
  template <class Part> Part* AddBox(const char* name, float x, float y, std::uint32_t categories = 0)
  {
    auto* part = new Part();
    part->ResetProperties();
    part->SetName(name);
    part->SetModel(kBox);
    part->SetPosition(x, y);
    part->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartFullHeight | LayerPartHasHitPoints | categories);
    EXPECT_TRUE(m_layer->AddPart(part));
    return part;
  }

  // A shooter holding a weapon of the definition, with a recording AI.
  CEntityWalking* AddShooter(std::uint32_t categories, int definition = kBeamer)
  {
    CEntityWalking* shooter = AddBox<CEntityWalking>("shooter", 100.0f, 200.0f, categories);
    m_weapon = new COrvaneHandWeaponInventoryItem();
    m_weapon->ResetProperties();
    m_weapon->SetDefinitionIndex(definition);
    shooter->GetInventory()->AddItem(m_weapon);
    m_hits = new CHitRecordingAI();
    shooter->AddAI(m_hits);
    return shooter;
  }

  // Set up as the game's weapon fire does, from the shooter's position.
  CPulvarShot* Fire(CLayerPart* shooter, COrvaneWeaponInventoryItem* weapon, float maxLength = 300.0f,
                    float duration = 1.0f)
  {
    auto* shot = new CPulvarShot();
    shot->ResetProperties();
    shot->SetName("beam");
    shot->SetDuration(duration);
    shot->SetMaxLength(maxLength);
    shot->SetDirection(SFloatPair{1.0f, 0.0f});
    shot->SetOrigin(SFloatPair{shooter != nullptr ? shooter->GetX() : 100.0f, 200.0f});
    shot->SetCreatedBy(shooter);
    shot->SetWeapon(weapon);
    shot->CreateFlashes(m_layer.get());
    EXPECT_TRUE(m_layer->AddPart(shot));
    return shot;
  }

  static bool IsDying(const CLayerPart* part) { return (part->GetFlags() & LayerPartMarkedForDeletion) != 0; }

  void TearDown() override
  {
    m_layer.reset();
    EntityModels::TearDown();
  }

  CBeamGame m_game;
  std::unique_ptr<CLoggingLayer> m_layer = std::make_unique<CLoggingLayer>();
  COrvaneHandWeaponInventoryItem* m_weapon = nullptr;
  CHitRecordingAI* m_hits = nullptr;
};

TEST_F(PulvarShotTest, WithNothingInTheWayTheFarEndStopsTheMuzzleFollowsAndTheBeamGoes)
{
  CPulvarShot* shot = Fire(nullptr, nullptr);
  int endStopped = 0;
  int muzzleMoving = 0;
  int gone = 0;
  for (int step = 1; step <= 45 && gone == 0; ++step) {
    shot->Update(kFrameStep);
    if (endStopped == 0 && !shot->IsEndMoving()) {
      endStopped = step;
      EXPECT_NEAR(shot->GetCurLength(), 300.0f, 0.01f);
      EXPECT_NEAR(shot->GetEndPos().x, 400.0f, 0.01f);
    }
    if (muzzleMoving == 0 && shot->IsStartMoving()) {
      muzzleMoving = step;
    }
    if (IsDying(shot)) {
      gone = step;
    }
  }
  // 0.2 s, 1.0 s and 1.2 s in steps of 1/30 s (the float steps may land one
  // step either side of the whole second).
  EXPECT_EQ(endStopped, 6);
  EXPECT_NEAR(muzzleMoving, 30, 1);
  // The float steps leave the length a hair above or below zero after 0.2 s.
  EXPECT_GE(gone, muzzleMoving + 5);
  EXPECT_LE(gone, muzzleMoving + 6);
  EXPECT_FALSE(shot->HasCollided());
}

TEST_F(PulvarShotTest, ASquadMembersBeamPassesThroughTheSquadButNeverHitsTheShooter)
{
  const struct {
    const char* name;
    std::uint32_t shooterCategories;
    const char* stoppedBy;
  } cases[] = {
      {"squad member", kTeamMemberCategory, "wall"},
      {"anyone else", 0, "mate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityWalking* shooter = AddShooter(c.shooterCategories);
    AddBox<CEntityAnimated>("mate", 200.0f, 200.0f, kTeamMemberCategory);
    AddBox<CEntityAnimated>("wall", 350.0f, 200.0f);
    CPulvarShot* shot = Fire(shooter, m_weapon, 1000.0f);
    for (int step = 0; step < 12; ++step) {
      shot->Update(kFrameStep);
    }
    ASSERT_EQ(m_hits->hits.size(), 1u);
    EXPECT_STREQ(m_hits->hits[0]->GetName(), c.stoppedBy);
    EXPECT_TRUE(shot->HasCollided());
    // The shooter's own exclusion is put back.
    EXPECT_EQ(shooter->GetFlags() & LayerPartTemporarilyExcluded, 0u);
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(&m_game);
  }
}

TEST_F(PulvarShotTest, AHitIsAppliedAndReportedOnceAndNoFurtherSweepsAreMade)
{
  CEntityWalking* shooter = AddShooter(kTeamMemberCategory);
  auto* target = AddBox<CEntityAnimated>("target", 250.0f, 200.0f);
  CPulvarShot* shot = Fire(shooter, m_weapon);
  for (int step = 0; step < 4; ++step) {
    shot->Update(kFrameStep);
  }
  ASSERT_TRUE(shot->HasCollided());
  const SFloatPair end = shot->GetEndPos();
  EXPECT_NEAR(end.x, 240.0f, 1.0f);
  EXPECT_NEAR(shot->GetCurLength(), end.x - 100.0f, 0.01f);
  EXPECT_FALSE(shot->IsEndMoving());
  EXPECT_FLOAT_EQ(target->GetCurrentDamage(), 30.0f);
  // Something placed in the beam afterwards is not found.
  auto* late = AddBox<CEntityAnimated>("late", 180.0f, 200.0f);
  for (int step = 0; step < 10; ++step) {
    shot->Update(kFrameStep);
  }
  EXPECT_EQ(m_hits->hits, std::vector<CLayerPart*>{target});
  EXPECT_EQ(shot->GetEndPos().x, end.x);
  EXPECT_FLOAT_EQ(late->GetCurrentDamage(), 0.0f);
  EXPECT_FLOAT_EQ(target->GetCurrentDamage(), 30.0f);
}

TEST_F(PulvarShotTest, OnlyASquadMembersHitMakesANoise)
{
  for (const std::uint32_t categories : {kTeamMemberCategory, 0u}) {
    SCOPED_TRACE(categories);
    const auto before = m_game.saveData.GetNoiseManager().GetCount();
    CEntityWalking* shooter = AddShooter(categories);
    AddBox<CEntityAnimated>("target", 250.0f, 200.0f);
    CPulvarShot* shot = Fire(shooter, m_weapon);
    for (int step = 0; step < 4; ++step) {
      shot->Update(kFrameStep);
    }
    ASSERT_TRUE(shot->HasCollided());
    if (categories == kTeamMemberCategory) {
      ASSERT_EQ(m_game.saveData.GetNoiseManager().GetCount(), before + 1);
      const CNoise& noise = *m_game.saveData.GetNoiseManager().GetFirst();
      EXPECT_EQ(noise.GetRadius(), 200.0f);
      EXPECT_EQ(noise.GetTime(), 1.5f);
      // Made by the impact flash (two pixels below the beam's end), at its centre.
      CLayerPart* flash = noise.GetSoundPart();
      ASSERT_NE(flash, nullptr);
      SFloatPair flashPosition;
      flash->GetPosition(flashPosition);
      EXPECT_NEAR(flashPosition.x, shot->GetEndPos().x, 0.01f);
      EXPECT_NEAR(flashPosition.y, 202.0f, 0.01f);
      SFloatPair centre;
      flash->GetCenter(centre);
      EXPECT_EQ(noise.GetSoundPosX(), centre.x);
      EXPECT_EQ(noise.GetSoundPosY(), centre.y);
    } else {
      EXPECT_EQ(m_game.saveData.GetNoiseManager().GetCount(), before);
    }
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(&m_game);
  }
}

TEST_F(PulvarShotTest, TheFlashesComeFromTheWeaponsDefinition)
{
  const struct {
    const char* name;
    int definition;
    bool startFlash;
    bool endFlash;
  } cases[] = {
      {"both flashes", kBeamer, true, true},
      {"a hit flash only", kHitFlashOnly, false, true},
      {"a definition of another kind", kPlain, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityWalking* shooter = AddShooter(0, c.definition);
    CPulvarShot* shot = Fire(shooter, m_weapon);
    ASSERT_EQ(shot->GetStartFlash() != nullptr, c.startFlash);
    ASSERT_EQ(shot->GetEndFlash() != nullptr, c.endFlash);
    if (CEntityAnimated* start = shot->GetStartFlash()) {
      EXPECT_STREQ(start->GetName(), "Starting Flash");
      EXPECT_NE(start->GetFlags() & LayerPartVisible, 0u);
      EXPECT_EQ(start->GetFlags() & (LayerPartCollideable | LayerPartStationary), 0u);
      EXPECT_EQ(start->GetLayer(), m_layer.get());
      EXPECT_EQ(start->GetCreatedBy(), shot);
    }
    if (CEntityAnimated* end = shot->GetEndFlash()) {
      EXPECT_STREQ(end->GetName(), "Ending Flash");
      EXPECT_EQ(end->GetFlags() & LayerPartVisible, 0u);
    }
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(&m_game);
  }
  // Without a weapon there are none.
  CPulvarShot* shot = Fire(nullptr, nullptr);
  EXPECT_EQ(shot->GetStartFlash(), nullptr);
  EXPECT_EQ(shot->GetEndFlash(), nullptr);
}

// The hit flash shows from the hit on, the shot flash until the beam starts
// to shrink; both follow the beam's ends and play their sequence.
TEST_F(PulvarShotTest, TheHitFlashShowsAtTheHitWithoutTheShotFlash)
{
  CEntityWalking* shooter = AddShooter(0);
  AddBox<CEntityAnimated>("target", 250.0f, 200.0f);
  CPulvarShot* shot = Fire(shooter, m_weapon, 300.0f, 0.5f);
  CEntityAnimated* start = shot->GetStartFlash();
  CEntityAnimated* end = shot->GetEndFlash();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  shot->Update(kFrameStep);
  EXPECT_NE(start->GetFlags() & LayerPartVisible, 0u);
  EXPECT_EQ(end->GetFlags() & LayerPartVisible, 0u);
  EXPECT_NEAR(start->GetCurrentFrame(), 10.0f * kFrameStep, 0.001f);
  for (int step = 0; step < 3; ++step) {
    shot->Update(kFrameStep);
  }
  ASSERT_TRUE(shot->HasCollided());
  EXPECT_NE(start->GetFlags() & LayerPartVisible, 0u);
  EXPECT_NE(end->GetFlags() & LayerPartVisible, 0u);
  EXPECT_NEAR(end->GetX(), shot->GetEndPos().x, 0.01f);
  EXPECT_NEAR(end->GetY(), 202.0f, 0.01f);
  EXPECT_NEAR(end->GetHeight(), shot->GetHeight() + 2.0f, 0.01f);
  // Shrinking hides the shot flash.
  for (int step = 0; step < 12; ++step) {
    shot->Update(kFrameStep);
  }
  EXPECT_TRUE(shot->IsStartMoving());
  EXPECT_EQ(start->GetFlags() & LayerPartVisible, 0u);
}

// When the beam ends it kills its flashes and forgets them: the layer
// deletes them before the shot, and nothing reaches them afterwards.
TEST_F(PulvarShotTest, ABeamThatEndsKillsAndForgetsItsFlashes)
{
  CEntityWalking* shooter = AddShooter(0);
  CPulvarShot* shot = Fire(shooter, m_weapon, 60.0f, 0.05f);
  CEntityAnimated* start = shot->GetStartFlash();
  CEntityAnimated* end = shot->GetEndFlash();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  for (int step = 0; step < 10 && !IsDying(shot); ++step) {
    shot->Update(kFrameStep);
  }
  ASSERT_TRUE(IsDying(shot));
  EXPECT_TRUE(IsDying(start));
  EXPECT_TRUE(IsDying(end));
  EXPECT_EQ(shot->GetStartFlash(), nullptr);
  EXPECT_EQ(shot->GetEndFlash(), nullptr);
  // The flashes go first; the shot's later steps and its deletion must not
  // touch them (the sanitizer would see it).
  for (CEntityAnimated* flash : {start, end}) {
    m_layer->RemovePart(flash);
    delete flash;
  }
  shot->Update(kFrameStep);
  m_layer->RemovePart(shot);
  delete shot;
}

TEST_F(PulvarShotTest, AHitWithoutAUsableWeaponDamagesNothingButStopsTheBeam)
{
  const struct {
    const char* name;
    bool weapon;
    bool inInventory;
  } cases[] = {
      {"no weapon", false, true},
      {"a weapon the shooter no longer holds", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityWalking* shooter = AddShooter(0);
    std::unique_ptr<COrvaneHandWeaponInventoryItem> loose;
    COrvaneWeaponInventoryItem* weapon = c.weapon ? m_weapon : nullptr;
    if (!c.inInventory) {
      loose.reset(new COrvaneHandWeaponInventoryItem());
      loose->ResetProperties();
      loose->SetDefinitionIndex(kBeamer);
      weapon = loose.get();
    }
    auto* target = AddBox<CEntityAnimated>("target", 250.0f, 200.0f);
    CPulvarShot* shot = Fire(shooter, weapon);
    for (int step = 0; step < 6; ++step) {
      shot->Update(kFrameStep);
    }
    EXPECT_TRUE(shot->HasCollided());
    EXPECT_FLOAT_EQ(target->GetCurrentDamage(), 0.0f);
    EXPECT_EQ(m_hits->hits.size(), 1u);
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(&m_game);
  }
}

TEST_F(PulvarShotTest, TheShooterDyingOrGoingIsForgottenWithItsWeapon)
{
  CEntityWalking* shooter = AddShooter(0);
  CPulvarShot* shot = Fire(shooter, m_weapon);
  ASSERT_EQ(shot->GetCreatedBy(), shooter);
  shooter->Die();
  EXPECT_EQ(shot->GetCreatedBy(), nullptr);
  EXPECT_EQ(shot->GetWeapon(), nullptr);

  CEntityWalking* other = AddShooter(0);
  CPulvarShot* second = Fire(other, m_weapon);
  m_layer->RemovePart(other);
  delete other;
  EXPECT_EQ(second->GetCreatedBy(), nullptr);
  EXPECT_EQ(second->GetWeapon(), nullptr);
  // Without a shooter the beam still runs, making no message and no noise.
  for (int step = 0; step < 6; ++step) {
    second->Update(kFrameStep);
  }
  EXPECT_EQ(m_game.saveData.GetNoiseManager().GetCount(), 0u);
}

} // namespace
