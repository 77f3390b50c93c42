// A headless scene: on a test layer a character fires its energy weapon
// through the game's beam fire at a crate; the beam reaches it, the weapon's
// hit destroys it through the death sequence, and the beam and its flashes
// are gone when it ends.

#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ModelTestSupport.h"

#include "ai/combat/ShotAI.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityWalking.h"
#include "entities/PulvarShot.h"
#include "game/Orvane.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "scripting/orvane/ShootEnergyWeaponAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Fires beams on a small layer and checks both what the shot is set up with and what it does to a
// crate. For every test the fixture writes two model files and one item definition, loads them,
// and then makes the game and the layer. Tests fire either through the game directly or through
// the scripted action, and read the beam that results. The beam advances only when a test calls
// Step, so a test without that call sees the beam just as it was fired. Pointers to parts last
// only until an update or a removal deletes the part.
constexpr int kBox = 1;

// Logs what the parts it listens to tell (any part can listen).
class CListener : public CLayerPart
{
public:
  // Each message becomes one line, the sender's name and then the text, so the order in heard is
  // the order of the events. Only "crate Died" gets a suffix. It is asked for during the message
  // itself and so tells whether the crate already counts as destroyed when its listeners hear of
  // the death.
  void Notify(CPersistentObject* sender, const char* text) override
  {
    auto* part = dynamic_cast<CLayerPart*>(sender);
    std::string line = std::string(part != nullptr ? part->GetName() : "?") + " " + text;
    // By "Delete" only the layer part is left of the sender.
    if (auto* entity = dynamic_cast<CEntityDestructable*>(sender); entity != nullptr && line == "crate Died") {
      line += entity->IsAlive() ? " (alive)" : " (destroyed)";
    }
    heard.push_back(line);
  }
  std::vector<std::string> heard;
};

class BeamSceneTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    // Every part made by Add uses the Box model. Its 100 hit points stay below the weapon damage
    // of 150, so a single hit is enough to destroy the crate.
    WriteModel("Box", 100.0f, "Idle", 1);
    WriteModel("Flash", 0.0f, "Glow", 4);
    ModelTest::SetModelTable({"Box", "Flash"});
    // Item Range and Strike Damage Radius differ on purpose: a shot fired through the game must
    // reach 400, one fired by the energy action only 120, so a mix-up of the two shows in
    // GetMaxLength. Both flash entries name the Flash model written above, which the checks for a
    // start and an end flash rely on.
    WriteFile("Inventory/Item Definitions/Beamer.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tWeapon Damage=150\r\n\tDamage Type=Unavoidable\r\n"
              "\tShot Flash=Flash\r\n\tHit Flash=Flash\r\n\tItem Range=400\r\n\tShot Duration=0.5\r\n"
              "\tStrike Damage Radius=120\r\n}\r\n");
    // Exactly one definition may load, because the tests give their weapons definition index 0 and
    // mean this one.
    ASSERT_EQ(LoadInventoryDefinitions(), 1);
    m_game = std::make_unique<COrvane>();
    m_layer = std::make_unique<CLayer>();
    m_layer->SetGameContext(m_game.get());
    m_layer->GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer->GetRecord().GetParts().SetSize(640, 480));
  }

  void TearDown() override
  {
    // The layer holds a plain pointer to the game as its context, so it has to go first.
    m_layer.reset();
    m_game.reset();
    ModelFiles::TearDown();
  }

  // The bounds are a 20 x 20 square around the part's position, with the first corner repeated at
  // the end. A part at x 300 therefore starts at 290. A failed write ends only this helper, not
  // the SetUp that called it, though the test is still marked as failed.
  static void WriteModel(const char* name, float hitPoints, const char* sequence, std::uint32_t frames)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    model.AddSequence(sequence, ModelTest::MakeSequence(1, frames, 10.0f));
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    model.SetPropertyFromText("Bounds Poly", "-10, -10, 10, -10, 10, 10, -10, 10, -10, -10", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // The part is reset before it gets its name, model and place, so that the reset can't undo them.
  // The layer takes the part over; tests don't delete what they get from here. The check is an
  // EXPECT because an ASSERT can't be used in a function that returns a value.
  template <class Part> Part* Add(const char* name, float x, float y)
  {
    auto* part = new Part();
    part->ResetProperties();
    part->SetName(name);
    part->SetModel(kBox);
    part->SetPosition(x, y);
    part->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartFullHeight | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer->AddPart(part));
    return part;
  }

  // The updated area is the whole 640 x 480 layer, so no part placed inside it is left out of a
  // pass.
  void Step() { m_layer->GetRecord().UpdateParts({CRect(0, 0, 640, 480)}, kFrameStep); }

  std::unique_ptr<COrvane> m_game;
  std::unique_ptr<CLayer> m_layer;
};

TEST_F(BeamSceneTest, ACharacterShootsACrateThatDiesOfTheWeaponsHit)
{
  auto* character = Add<CEntityWalking>("character", 100.0f, 200.0f);
  auto* weapon = new COrvaneHandWeaponInventoryItem();
  weapon->ResetProperties();
  weapon->SetDefinitionIndex(0);
  character->GetInventory()->AddItem(weapon);
  CEntityAnimated* crate = Add<CEntityAnimated>("crate", 300.0f, 200.0f);
  // The listener is never added to the layer, so it doesn't turn up in the query at the end that
  // lists what is left.
  CListener listener;
  crate->AddListener(&listener);

  SShotLook look;
  look.outsideColor = CColor(205, 20, 25, 255);
  look.middleColor = CColor(255, 200, 25, 255);
  look.height = 12.0f;
  CPulvarShot* shot = m_game->FireWeaponShot(m_layer.get(), character, weapon, SFloatPair{110.0f, 200.0f},
                                             SFloatPair{1.0f, 0.0f}, look);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetLayer(), m_layer.get());
  EXPECT_NE(shot->FindAI(CShotAI::GetStaticClassInfo(), false), nullptr);
  EXPECT_EQ(shot->GetCreatedBy(), character);
  EXPECT_EQ(shot->GetWeapon(), weapon);
  EXPECT_FLOAT_EQ(shot->GetDuration(), 0.5f);
  EXPECT_FLOAT_EQ(shot->GetMaxLength(), 400.0f);
  EXPECT_EQ(shot->GetHeightInt(), 12);
  EXPECT_EQ(shot->GetMiddleColor().GetPixel16(), look.middleColor->GetPixel16());
  ASSERT_NE(shot->GetStartFlash(), nullptr);
  ASSERT_NE(shot->GetEndFlash(), nullptr);
  EXPECT_EQ(shot->GetEndFlash()->GetLayer(), m_layer.get());

  // 180 pixels to the crate's left edge: the fourth step reaches it.
  for (int step = 0; step < 4; ++step) {
    Step();
  }
  ASSERT_TRUE(shot->HasCollided());
  // The beam must stop at the near edge of the crate, 300 - 10 = 290, not at its centre and not at
  // its full reach of 110 + 400 = 510.
  EXPECT_NEAR(shot->GetEndPos().x, 290.0f, 1.0f);
  // Without a death behaviour the crate is deleted at the end of the pass
  // in which it died.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"crate Died (destroyed)", "crate Delete"}));
  // The beam runs out after its half second and takes its flashes with it.
  for (int step = 0; step < 30; ++step) {
    // After these updates the beam and the crate are both deleted, so neither shot nor crate may
    // be used below this loop.
    Step();
  }
  CObjectPointerList parts;
  // The rectangle is far larger than the layer, so a beam or flash left beyond its borders would
  // be listed too.
  const CRect everywhere(-1000, -1000, 2000, 2000);
  m_layer->QueryParts(parts, &everywhere, ShapeKindFullBounds, 0, 0, 0);
  std::vector<std::string> left;
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    left.push_back(parts.GetPartAs<CLayerPart>(i)->GetName());
  }
  EXPECT_EQ(left, std::vector<std::string>{"character"});
}

TEST_F(BeamSceneTest, ALookWithoutColoursKeepsTheBeamsOwn)
{
  auto* character = Add<CEntityWalking>("character", 100.0f, 200.0f);
  // A shot look whose colours nobody set: the beam must not take the
  // unset channels of a default colour.
  SShotLook look;
  look.height = 12.0f;
  CPulvarShot* shot = m_game->FireWeaponShot(m_layer.get(), character, nullptr, SFloatPair{110.0f, 200.0f},
                                             SFloatPair{1.0f, 0.0f}, look);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetOutsideColor().GetBGRA(), CEntityAnimatedLine::DefaultOutsideColor().GetBGRA());
  EXPECT_EQ(shot->GetMiddleColor().GetBGRA(), CEntityAnimatedLine::DefaultMiddleColor().GetBGRA());
}

struct SAimCase {
  const char* name;
  bool withTarget;
  SFloatPair point;
  // Where the beam heads for; none: along the facing.
  bool alongFacing;
  SFloatPair aim;
};

// The two points must differ; for equal points the length is 0 and the division gives no usable
// direction.
SFloatPair UnitToward(const SFloatPair& from, const SFloatPair& to)
{
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  return SFloatPair{(to.x - from.x) / length, (to.y - from.y) / length};
}

TEST_F(BeamSceneTest, TheEnergyActionFiresTheGamesBeamFromItsPointAsFarAsTheStrikeRadius)
{
  auto* character = Add<CEntityWalking>("character", 100.0f, 200.0f);
  auto* weapon = new COrvaneHandWeaponInventoryItem();
  weapon->ResetProperties();
  weapon->SetDefinitionIndex(0);
  character->GetInventory()->AddItem(weapon);
  character->SetLastDischargeDefinitionIndex(0);
  // The crate stands 16 lower than the character, so a beam aimed at it slopes and can't be
  // mistaken for one that merely follows the facing (1, 0).
  CEntityAnimated* crate = Add<CEntityAnimated>("crate", 300.0f, 216.0f);
  SFloatPair centre;
  character->GetCenter(centre);
  SFloatPair crateCentre;
  crate->GetCenter(crateCentre);
  const SAimCase cases[] = {
      // Without a target the point is raised by the action's height.
      {"targeting point", false, SFloatPair{centre.x + 160.0f, centre.y}, false,
       SFloatPair{centre.x + 160.0f, centre.y - 12.0f}},
      {"current target", true, SFloatPair{0.0f, 0.0f}, false, crateCentre},
      {"point behind the muzzle", false, SFloatPair{centre.x - 100.0f, centre.y + 12.0f}, true, SFloatPair{}},
  };
  for (const SAimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Target and point are both set anew for every case. With a target its centre decides and the
    // point is ignored, which is why that case can leave the point at (0, 0).
    character->SetCurrentTarget(c.withTarget ? crate : nullptr);
    character->SetTargetingPoint(c.point);
    CShootEnergyWeaponAction action;
    action.SetOffsets(10.0f, 0.0f, 12.0f);
    EXPECT_TRUE(CAction::RunForObject(&action, m_layer.get(), nullptr, nullptr, character, nullptr));
    CObjectPointerList beams;
    m_layer->GetRecord().GetParts().FindByClass(beams, CPulvarShot::GetStaticClassInfo(), 0, 0, 0);
    ASSERT_EQ(beams.GetCount(), 1u);
    auto* beam = beams.GetPartAs<CPulvarShot>(0);
    EXPECT_FLOAT_EQ(beam->GetMaxLength(), 120.0f);
    EXPECT_EQ(beam->GetHeightInt(), 12);
    EXPECT_EQ(beam->GetCreatedBy(), character);
    EXPECT_EQ(beam->GetWeapon(), weapon);
    EXPECT_EQ(beam->GetOutsideColor().GetPixel16(), action.GetOutsideColor().GetPixel16());
    const SFloatPair start = beam->GetStartPos();
    EXPECT_NEAR(start.x, centre.x + 10.0f, 0.05f);
    // The direction is worked out from the beam's real start, 10 to the right of the centre, not
    // from the centre itself. In the first case the aim is 160 to the right of the centre, so 150
    // remain from the start. In the last case the point lies 110 behind the start, and the beam
    // keeps to the facing instead of turning round.
    const SFloatPair expected = c.alongFacing ? SFloatPair{1.0f, 0.0f} : UnitToward(start, c.aim);
    EXPECT_NEAR(beam->GetDirVector().x, expected.x, 1e-3f);
    EXPECT_NEAR(beam->GetDirVector().y, expected.y, 1e-3f);
    // Without this the next case would find two beams and fail the count of one.
    m_layer->RemoveAndDeletePart(beam);
  }
  character->SetCurrentTarget(nullptr);
}

} // namespace
