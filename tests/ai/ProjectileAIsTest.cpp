// The projectile AIs: who a shot may collide with, what happens when it
// does, and a crate that shots fly over, on a layer's sweeps.

#include "ai/combat/ExplodeOnImpact.h"
#include "ai/combat/ShootOverAI.h"
#include "ai/combat/ShotAI.h"
#include "ai/movement/TurnToBounceDirAI.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/sound/KitSilentWav.h"

#include "core/ApplicationSound.h"
#include "core/ClassInfo.h"
#include "core/FastMath.h"
#include "entities/EntityProjectile.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/LayerPartAI.h"
#include "kernel/map/LayerSaveData.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Kit::SilentWav;

// Logs the sounds its parts play, by file name, and sweeps over 640 x 480.
class CSoundLoggingLayer : public CLayer
{
public:
  // The record and its part grid get the same size; the tests place their parts inside these
  // bounds.
  CSoundLoggingLayer()
  {
    GetRecord().SetSize(640, 480);
    EXPECT_TRUE(GetRecord().GetParts().SetSize(640, 480));
  }
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart*, int = 0) override
  {
    // Keeps the sample's user index and plays nothing; the tests here compare how many entries
    // there are.
    sounds.push_back(sample->GetUserIndex());
  }
  std::vector<int> sounds;
};

// Model numbers count from 1 in the order of the names that SetUp passes to SetModelTable, so the
// two lists have to change together.
constexpr int kCrate = 1;
constexpr int kBolt = 2;
constexpr int kDart = 3;

// Models "Crate" (100 hit points), "Bolt" (10 hit points) and "Dart" (none),
// each with a 20 x 20 shape; the sound bank holds "Error.wav" and "Laser
// Bounce.wav".
class ProjectileAIsTest : public ModelTest::ModelFiles
{
protected:
  // The order matters: the sound files are written before LoadFolder reads the folder, and the
  // model files before the table names them.
  void SetUp() override
  {
    ModelFiles::SetUp();
    InitMathTables();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    // Entry 0, "Error.wav", is what sound properties default to.
    WriteFile("Sounds/Error.wav", SilentWav());
    WriteFile("Sounds/Laser Bounce.wav", SilentWav());
    // The result is the number of sounds loaded, one for each of the two files written above.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 2);
    WriteModel("Crate", 100.0f);
    WriteModel("Bolt", 10.0f);
    WriteModel("Dart", 0.0f);
    ModelTest::SetModelTable({"Crate", "Bolt", "Dart"});
  }

  void TearDown() override
  {
    // The layer goes first, while the sounds, the device and the model files its parts use still
    // exist.
    m_layer.reset();
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelFiles::TearDown();
  }

  void WriteModel(const char* name, float hitPoints)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    model.SetPropertyFromText("Hit Points", std::to_string(hitPoints).c_str(), nullptr);
    // The outline repeats its first point to close itself and is centred on the part's position,
    // so a crate at 300, 100 covers x 290 to 310 and y 90 to 110.
    model.SetPropertyFromText("Bounds Poly", "-10, -10, 10, -10, 10, 10, -10, 10, -10, -10", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // A part on the layer, Active, Collideable and Full Height.
  template <class Part> Part* Add(int model, float x, float y)
  {
    auto* part = new Part();
    // Defaults come first, since resetting after the setters below would undo them.
    part->ResetProperties();
    part->SetModel(model);
    part->SetPosition(x, y);
    part->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartFullHeight | LayerPartHasHitPoints);
    EXPECT_TRUE(m_layer->AddPart(part));
    return part;
  }

  // Held by pointer so that TearDown can drop the layer early and a test can swap in a fresh one
  // for each case.
  std::unique_ptr<CSoundLoggingLayer> m_layer = std::make_unique<CSoundLoggingLayer>();
};

// Both keep nothing per part, so one instance may serve a whole model's
// activity list; the base is part of their schema signature (2 + 51 x the
// flyweight base's), which binary records of them carry.
TEST(ProjectileAIRegistration, TheShotTagsAreFlyweightAIs)
{
  for (const CClassInfo* info : {CShotAI::GetStaticClassInfo(), CShootOverAI::GetStaticClassInfo()}) {
    SCOPED_TRACE(info->GetClassName());
    EXPECT_EQ(info->GetBase(), CFlyweightLayerPartAI::GetStaticClassInfo());
    EXPECT_FALSE(info->IsAbstract());
    // The product is 31443591, beyond 2^24, where neighbouring floats lie 2 apart, so the
    // comparison allows for rounding.
    EXPECT_FLOAT_EQ(info->GetVersion(), 2.0f + 51.0f * 616541.0f);
  }
}

// Calls AllowCollision directly on AIs that are not attached to the owners, so each row tests one
// AI's own rule without a sweep. Creators are set beforehand because the bounce and explode rules
// compare the other part, or its creator, with the creator of the shot.
TEST_F(ProjectileAIsTest, EveryShotAIAnswersWhoItMayCollideWith)
{
  auto* shooter = Add<CEntityAnimated>(kCrate, 50, 50);
  auto* stranger = Add<CEntityAnimated>(kCrate, 150, 50);
  auto* ownShot = Add<CEntityProjectile>(kBolt, 50, 150);
  ownShot->SetCreatedBy(shooter);
  auto* strangersShot = Add<CEntityProjectile>(kBolt, 150, 150);
  strangersShot->SetCreatedBy(stranger);
  auto* taggedShot = Add<CEntityAnimated>(kCrate, 250, 150);
  taggedShot->AddAI(new CShotAI());
  auto* bouncingShot = Add<CEntityAnimated>(kCrate, 350, 150);
  bouncingShot->AddAI(new CTurnToBounceDirAI());
  auto* shot = Add<CEntityProjectile>(kBolt, 100, 100);
  // Never gets a creator; the rows that use it show that the creator rules then let the collision
  // through.
  auto* orphan = Add<CEntityProjectile>(kBolt, 300, 300);

  CShootOverAI shootOver;
  CTurnToBounceDirAI bounce;
  CExplodeOnImpact explode;
  shot->SetCreatedBy(shooter);
  const struct {
    const char* name;
    CAIBase* ai;
    // The part the AI answers for: the obstacle in the shoot-over rows, the shot itself in the
    // bounce and explode rows.
    CLayerPart* owner;
    CLayerPart* other;
    bool allowed;
  } cases[] = {
      {"shoot-over, no other part", &shootOver, stranger, nullptr, true},
      {"shoot-over, a plain part", &shootOver, stranger, shooter, true},
      {"shoot-over, a tagged shot", &shootOver, stranger, taggedShot, false},
      {"shoot-over, a bouncing shot", &shootOver, stranger, bouncingShot, false},
      {"shoot-over, a projectile without a shot AI", &shootOver, stranger, ownShot, true},
      {"bounce, its creator", &bounce, shot, shooter, false},
      {"bounce, another part", &bounce, shot, stranger, true},
      {"bounce, without a creator", &bounce, orphan, shooter, true},
      {"explode, its creator", &explode, shot, shooter, false},
      {"explode, the creator's other projectile", &explode, shot, ownShot, false},
      {"explode, another's projectile", &explode, shot, strangersShot, true},
      {"explode, another part", &explode, shot, stranger, true},
      {"explode without a creator, any part", &explode, orphan, shooter, true},
      {"explode without a creator, a projectile", &explode, orphan, ownShot, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ai->AllowCollision(c.owner, c.other, nullptr), c.allowed);
  }
  // IsShot goes by the AIs a part carries, not by its class: an animated entity with a bounce AI
  // counts, a projectile entity without a shot AI does not.
  EXPECT_TRUE(CShotAI::IsShot(bouncingShot));
  EXPECT_FALSE(CShotAI::IsShot(ownShot));
}

TEST_F(ProjectileAIsTest, AShotWhoseCreatorHasGoneCollidesWithEverythingAndDoesNotExplode)
{
  auto* shooter = Add<CEntityAnimated>(kCrate, 50, 50);
  auto* shot = Add<CEntityProjectile>(kBolt, 100, 100);
  shot->SetCreatedBy(shooter);
  CExplodeOnImpact explode;
  // Checked while the creator still exists, so that the change further down can only come from its
  // removal.
  EXPECT_FALSE(explode.AllowCollision(shot, shooter, nullptr));
  m_layer->RemovePart(shooter);
  // A part taken off the layer belongs to the caller, who has to delete it. The shot must then
  // report no creator rather than a stale pointer.
  delete shooter;
  ASSERT_EQ(shot->GetCreatedBy(), nullptr);
  auto* wall = Add<CEntityAnimated>(kCrate, 200, 100);
  EXPECT_TRUE(explode.AllowCollision(shot, wall, nullptr));
  // The contact is the wall's left edge, 200 - 10 = 190. A shot that exploded would move there and
  // die, so an unchanged x of 100 shows that nothing happened.
  explode.OnCollide(shot, wall, SFloatPair{190.0f, 100.0f}, SFloatPair{-1.0f, 0.0f}, 0.0f);
  EXPECT_TRUE(shot->IsAlive());
  EXPECT_EQ(shot->GetX(), 100.0f);
}

// The notices: what each AI does when its shot meets something.
TEST_F(ProjectileAIsTest, ShotsReactToTheirCollisionsOnlyWhenSomethingFiredThem)
{
  struct SCase {
    const char* name;
    // A factory rather than an object, because the shot of each case is given a newly made AI by
    // AddAI.
    std::function<CAIBase*()> makeAI;
    int model;
    bool fired;
    bool sound;
    bool faces;
    bool dies;
  };
  const SCase cases[] = {
      {"bounce fired by an entity", [] { return new CTurnToBounceDirAI(); }, kBolt, true, true, true, false},
      {"bounce without a creator", [] { return new CTurnToBounceDirAI(); }, kBolt, false, false, false, false},
      {"explode with hit points", [] { return new CExplodeOnImpact(); }, kBolt, true, false, false, true},
      {"explode without hit points", [] { return new CExplodeOnImpact(); }, kDart, true, false, false, true},
      {"explode without a creator", [] { return new CExplodeOnImpact(); }, kBolt, false, false, false, false},
      {"plain shot", [] { return new CShotAI(); }, kBolt, true, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replacing the layer discards the parts and the sound log of the previous case, so the sound
    // count below belongs to this case alone.
    m_layer = std::make_unique<CSoundLoggingLayer>();
    auto* shooter = Add<CEntityAnimated>(kCrate, 50, 50);
    auto* wall = Add<CEntityAnimated>(kCrate, 300, 100);
    auto* shot = Add<CEntityProjectile>(c.model, 100, 100);
    if (c.fired) {
      shot->SetCreatedBy(shooter);
    }
    // Moves along negative y while facing 0, so a turn into the direction of travel shows up
    // clearly in the facing.
    shot->SetVelocity(0.0f, -40.0f);
    shot->SetFacingAngle(0.0f);
    CAIBase* ai = c.makeAI();
    shot->AddAI(ai);
    const SFloatPair contact{280.0f, 104.0f};
    // Delivers the collision straight to the shot's AIs; no sweep is needed, and the contact need
    // not lie on the wall's outline.
    shot->NotifyAIs(wall, contact, SFloatPair{-1.0f, 0.0f}, 0.0f);
    EXPECT_EQ(m_layer->sounds.size(), c.sound ? 1u : 0u);
    if (c.faces) {
      // FastAtan2(-40, 0) is about -1.571; adding a full turn gives about 4.712, since the facing
      // is expected as a positive angle. The tolerance covers the approximate arctangent.
      EXPECT_NEAR(shot->GetFacing(), FastAtan2(-40.0f, 0.0f) + 6.2831855f, 0.05f);
    } else {
      EXPECT_EQ(shot->GetFacing(), 0.0f);
    }
    // Either sign counts as dead, so the check holds for shots with hit points and for those
    // without.
    const bool dead = (shot->GetFlags() & LayerPartMarkedForDeletion) != 0 || !shot->IsAlive();
    EXPECT_EQ(dead, c.dies);
    // An exploding shot is moved from 100, 100 to the contact point before it goes.
    if (c.dies) {
      EXPECT_EQ(shot->GetX(), contact.x);
      EXPECT_EQ(shot->GetY(), contact.y);
    }
  }
}

// A low crate stops a walking character but not a beam or a projectile that
// carries a shot AI.
TEST_F(ProjectileAIsTest, ACrateThatShotsFlyOverStopsAWalkerButNotAShot)
{
  auto* crate = Add<CEntityAnimated>(kCrate, 300, 100);
  crate->AddAI(new CShootOverAI());
  // The three movers stand at y 300 and below that on the map, clear of the traced line at y 100,
  // so the crate is the one part the line can meet.
  auto* walker = Add<CEntityAnimated>(kCrate, 100, 300);
  auto* shot = Add<CEntityProjectile>(kBolt, 100, 400);
  shot->AddAI(new CShotAI());
  auto* plainProjectile = Add<CEntityProjectile>(kBolt, 100, 450);

  const struct {
    const char* name;
    CLayerPart* mover;
    bool stopped;
  } cases[] = {
      {"walker", walker, true}, {"shot", shot, false}, {"projectile without a shot AI", plainProjectile, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer must be the same for both height classes.
    for (int heightClass : {0, 2}) {
      const SFloatPair from{200.0f, 100.0f};
      CSegment2D segment(heightClass, true);
      // Runs from x 200 to 400 at y 100, straight through the crate, which covers x 290 to 310.
      segment.SetEnds(from, SFloatPair{400.0f, 100.0f});
      CSweepHit hit;
      InitHitFraction(hit);
      CLayerPart* partHit = nullptr;
      // The mover is the one argument that changes between the cases, so a different result comes
      // from the crate's AI judging who is moving.
      const bool stopped = m_layer->GetRecord().TraceLine(from, segment, &hit, &partHit, 0, 0, c.mover, nullptr);
      EXPECT_EQ(stopped, c.stopped);
      EXPECT_EQ(partHit, c.stopped ? crate : nullptr);
    }
  }
}

} // namespace
