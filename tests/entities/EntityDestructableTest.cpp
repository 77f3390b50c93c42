/*
 * Puts entities through damage, repair and death and compares what happens with expected numbers
 * and with a shared text log. Logging games, layers, AIs, behaviours and listeners append lines to
 * that log in the order they are called, so comparing the whole list checks the order of events as
 * well as their presence. Tests that do noisy setup clear the log just before the step they check.
 * An entity is either handed to a layer with AddPart or held in a unique_ptr, and listeners on the
 * stack are removed again before they go out of scope.
 */
#include "kit/entities/EntityTestSupport.h"

#include "core/TextObjectFile.h"
#include "entities/BehaviorActivity.h"
#include "entities/EntityBehaviorWait.h"
#include "graphics/FrameTable.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/GroundTextureFrame.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kit/entities/LavaTable.h"
#include "rules/DeathBehaviorList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{

using namespace EntityTest;

// Adds a way to put death behaviour definitions on disk and load them as the global list that an
// entity's death type indexes.
class DestructableEntity : public EntityModels
{
protected:
  // "Death Behaviors" filled with "!None" (no behaviour) and one definition.
  static void FillDeathBehaviors(const char* name, CDeathBehaviorListDefinition& definition)
  {
    // The path is relative, so the files land in the current directory. An existing folder is no
    // error.
    std::filesystem::create_directories("Death Behaviors");
    CDeathBehaviorListDefinition none;
    // Tests that call this helper select the named definition with SetDeathType(1), which relies
    // on "!None" taking index 0.
    ASSERT_TRUE(SaveObjectFile(&none, "Death Behaviors/!None.txt", 0));
    ASSERT_TRUE(SaveObjectFile(&definition, (std::string("Death Behaviors/") + name + ".txt").c_str(), 0));
    // ASSERT macros need a function returning void, and a failure here leaves only this helper,
    // not the calling test. The count of 2 shows that no other definition files were picked up.
    ASSERT_EQ(LoadDeathBehaviorList(), 2);
  }
};

TEST_F(DestructableEntity, Registration)
{
  EXPECT_EQ(CEntityDestructable::GetStaticClassInfo()->GetBase(), CEntityBase::GetStaticClassInfo());
  EXPECT_EQ(CEntityAnimated::GetStaticClassInfo()->GetBase(), CEntityDestructable::GetStaticClassInfo());
  EXPECT_STREQ(CEntityAnimated::GetStaticClassInfo()->GetLegacyName(), "CEntityCrate");
}

// Each case damages a fresh crate (100 hit points, 30 taken) on a layer.
TEST_F(DestructableEntity, TakeDamageCases)
{
  const int none = CEntityDestructable::GetNoneDamageType();
  const int unavoidable = CEntityDestructable::GetUnavoidableDamageType();
  // One blow with its filter, the total damage expected afterwards and the exact log. An empty log
  // means that not even the hurt sound was played.
  struct SCase {
    const char* name;
    float amount;
    int type;
    float filter;
    float damageAfter;
    std::vector<std::string> log;
  };
  // The crate enters each case with 30 damage. A full blow of 20 gives 30 + 20 = 50. With a filter
  // of 0.5 it gives 30 + 10 = 40, and the message carries the lowered 10. A blow of 500 stops at
  // the maximum of 100 instead of reaching 530.
  const SCase cases[] = {
      {"a blow is counted, hurts and is told to the AIs",
       20.0f,
       unavoidable,
       1.0f,
       50.0f,
       {"crate sound 2", "crate damaged 20"}},
      {"type !None is refused", 20.0f, none, 1.0f, 30.0f, {}},
      {"filtered to 0 nothing happens at all", 20.0f, unavoidable, 0.0f, 30.0f, {}},
      {"a negative amount does nothing", -5.0f, unavoidable, 1.0f, 30.0f, {}},
      {"the AIs' filter lowers the blow", 20.0f, unavoidable, 0.5f, 40.0f, {"crate sound 2", "crate damaged 10"}},
      {"overkill stops at the maximum; pain but no damaged message",
       500.0f,
       unavoidable,
       1.0f,
       100.0f,
       {"crate sound 2", "crate sound 1", "crate Died (AIs done, stack empty, marked)",
        "crate part-died hook (has hit points)"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLoggingGame game;
    // Declared after the game, so the layer is destroyed first and its game pointer stays valid
    // for its whole life.
    CLoggingLayer layer;
    layer.SetGameContext(&game);
    CEntityAnimated* crate = NewEntity("crate", kCrate);
    ASSERT_TRUE(layer.AddPart(crate));
    // This first blow lands before the AI and the listener are attached, so the case's filter does
    // not touch it and the starting damage stays at 30.
    crate->TakeDamage(30.0f, unavoidable, nullptr);
    auto* ai = new CLoggingAI();
    ai->factor = c.filter;
    crate->AddAI(ai);
    CListenerPart listener;
    crate->AddListener(&listener);
    // Drops what the first blow logged, leaving only the lines of the blow under test.
    Log().clear();
    crate->TakeDamage(c.amount, c.type, nullptr);
    // The crate can still be read after the overkill case, since death only marks it for deletion.
    EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), c.damageAfter);
    EXPECT_EQ(Log(), c.log);
    // The listener is destroyed before the layer at the end of the pass, so the crate must not
    // keep a pointer to it.
    crate->RemoveListener(&listener);
  }
}

TEST_F(DestructableEntity, ADestroyedEntityIgnoresDamageAndRepairDoesNotRevive)
{
  CLoggingGame game;
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  // A blow equal to the 100 hit points is already fatal; it need not exceed them.
  crate->TakeDamage(100.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  EXPECT_FALSE(crate->IsAlive());
  EXPECT_EQ(crate->GetFlags() & LayerPartHasHitPoints, 0u);
  Log().clear();
  crate->TakeDamage(5.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  EXPECT_TRUE(Log().empty());
  // Repairing 250 against 100 damage stops at 0 rather than going negative. The hit-point flag
  // stays cleared, so full health alone does not bring the entity back.
  crate->Repair(250.0f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 0.0f);
  EXPECT_EQ(crate->GetFlags() & LayerPartHasHitPoints, 0u);
}

TEST_F(DestructableEntity, HitPointsAndHealthFraction)
{
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  crate->TakeDamage(25.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  // 100 - 25 = 75 points left, a fraction of 75 / 100 = 0.75. Repairing 10 then lowers the damage
  // from 25 to 15.
  EXPECT_FLOAT_EQ(crate->GetHitPoints(), 75.0f);
  EXPECT_FLOAT_EQ(crate->GetMaxHitPoints(), 100.0f);
  EXPECT_FLOAT_EQ(crate->GetHealthFraction(), 0.75f);
  crate->Repair(10.0f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 15.0f);
  // Without hit points an entity takes no damage and reports no health.
  std::unique_ptr<CEntityAnimated> bare(NewEntity("bare", kBare));
  bare->TakeDamage(25.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  EXPECT_FLOAT_EQ(bare->GetCurrentDamage(), 0.0f);
  EXPECT_FLOAT_EQ(bare->GetHealthFraction(), 0.0f);
  // Empties the model table so that the next entity has no model to ask. The getters must then
  // fall back to 0 hit points and the unavoidable damage type.
  GetModelTable().SetEntries(nullptr, 0);
  CEntityAnimated noModel;
  EXPECT_EQ(noModel.GetMaxHitPoints(), 0.0f);
  EXPECT_EQ(noModel.GetCollideDamageType(), CEntityDestructable::GetUnavoidableDamageType());
}

TEST_F(DestructableEntity, DestroyedActionRunsBeforeTheDeath)
{
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* crate = NewEntity("crate", kCrate);
  ASSERT_TRUE(layer.AddPart(crate));
  crate->SetDestroyedAction(new CLoggingAction());
  // The log is not cleared in this test, so the list below must hold everything since the start.
  // No listener is attached, which is why it has no "Died" line.
  crate->TakeDamage(100.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  // After the hurt sound, before the death sound and the game's hook.
  EXPECT_EQ(Log(), (std::vector<std::string>{"crate sound 2", "crate action", "crate sound 1",
                                             "crate part-died hook (has hit points)"}));
}

TEST_F(DestructableEntity, CollisionDamageComesFromTheOtherPartsCreator)
{
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* crate = NewEntity("crate", kCrate);
  CEntityAnimated* spiky = NewEntity("spiky", kSpiky, 200.0f, 200.0f);
  CEntityAnimated* thrower = NewEntity("thrower", kBare, 300.0f, 300.0f);
  ASSERT_TRUE(layer.AddPart(crate));
  ASSERT_TRUE(layer.AddPart(spiky));
  ASSERT_TRUE(layer.AddPart(thrower));
  // Makes the thrower the one to blame for what the spiky part does, as with a thrown object.
  spiky->SetCreatedBy(thrower);
  // Keeps the source and type of the last damage message. The source starts as null, so a message
  // that never arrives fails the check for the thrower.
  struct CSourceAI : CAIBase {
    bool HandleMessage(CLayerPart*, CAIMessage& message) override
    {
      if (auto* damaged = dynamic_cast<CDamagedMessage*>(&message)) {
        source = damaged->GetSource();
        type = damaged->GetDamageType();
      }
      return false;
    }
    CLayerPart* source = nullptr;
    int type = -1;
  };
  auto* ai = new CSourceAI();
  crate->AddAI(ai);
  // Reports the contact directly instead of moving the parts into each other. The spiky model's
  // collide damage accounts for the 15 points.
  crate->NotifyAIs(spiky, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 15.0f);
  EXPECT_EQ(ai->source, thrower);
  EXPECT_EQ(ai->type, CEntityDestructable::GetUnavoidableDamageType());
  // A part without collide damage hurts nothing.
  crate->NotifyAIs(thrower, {0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 15.0f);
}

TEST_F(DestructableEntity, ACycleOfCreatorsEndsTheAttackerWalk)
{
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  std::unique_ptr<CEntityAnimated> first(NewEntity("first", kBare));
  std::unique_ptr<CEntityAnimated> second(NewEntity("second", kBare));
  // The two name each other as creator, so following creators from the attacker never reaches an
  // end by itself. The blow must still return and count its 10 points.
  first->SetCreatedBy(second.get());
  second->SetCreatedBy(first.get());
  crate->TakeDamage(10.0f, CEntityDestructable::GetUnavoidableDamageType(), first.get());
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 10.0f);
  // Unlinks the pair before the unique_ptrs delete them one after the other, so neither is left
  // with a pointer to a deleted creator.
  first->SetCreatedBy(nullptr);
  second->SetCreatedBy(nullptr);
}

TEST_F(DestructableEntity, GroundDamageIsRateTimesStep)
{
  CLavaTable table;
  CPlasmaTileMap terrain;
  terrain.SetPixelSize(256, 256);
  // A single texture, copied from the lava table and blended over the terrain, gives the crate
  // lava to stand on.
  terrain.GetTextures().Resize(1);
  terrain.GetTextures().CopyEntry(0, table, 0);
  terrain.Blend(0);
  // Looks up the texture at 100, 100, where NewEntity puts an entity when no position is given.
  // The pointer is kept to change the damage type later in the test.
  auto* lava = dynamic_cast<CGroundTextureFrame*>(terrain.GetGroundTextureAt(100, 100));
  ASSERT_NE(lava, nullptr);
  CLoggingLayer layer;
  layer.SetTerrain(&terrain);
  CEntityAnimated* crate = NewEntity("crate", kCrate);
  ASSERT_TRUE(layer.AddPart(crate));
  // 2 points in a step of 0.25 mean a rate of 8: 8 * 0.25 = 2.
  crate->TakeGroundDamage(0.25f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 2.0f);
  // A texture whose damage type is the first hurts nobody.
  lava->SetPropertyFromText("Damage Type", "!None", nullptr);
  crate->TakeGroundDamage(0.25f);
  EXPECT_FLOAT_EQ(crate->GetCurrentDamage(), 2.0f);
  // Off a layer there is no ground.
  std::unique_ptr<CEntityAnimated> loose(NewEntity("loose", kCrate));
  loose->TakeGroundDamage(1.0f);
  EXPECT_FLOAT_EQ(loose->GetCurrentDamage(), 0.0f);
  layer.SetTerrain(nullptr);
}

// The death sequence in order: the explosion's radius damage (40: 60 at
// distance 10, nothing at 40), the explosion model, the death sound, the AIs
// done and the stack cleared, the death behaviour, "Died", the game's hook,
// and last the hit-point flag cleared.
TEST_F(DestructableEntity, DeathSequenceRunsInOrder)
{
  WriteModel("Bomb", 100.0f, [](CModel& model) {
    model.SetPropertyFromText("Death Sound", "Explode.wav", nullptr);
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    model.SetPropertyFromText("Explosion Radial Damage", "40", nullptr);
    model.SetPropertyFromText("Collide Damage Type", "Unavoidable", nullptr);
    model.SetPropertyFromText("Explosion", "Crate", nullptr);
  });
  // Model numbers count from 1 in this order, so "Bomb" is model 5 and the "Crate" named as its
  // explosion is the model 1 seen in the log.
  ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Bomb"});
  {
    // The definition goes out of scope before the bomb dies, so the death has to use the list
    // loaded from the files.
    CDeathBehaviorListDefinition definition;
    definition.AddBehavior(CreateWaitBehavior(1.0f));
    FillDeathBehaviors("Slow", definition);
  }

  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* bomb = NewEntity("bomb", 5);
  // The bomb stands at 100, 100, which puts this crate 10 away, inside the blast, and the next one
  // 40 away, just where the damage has fallen to nothing.
  CEntityAnimated* near = NewEntity("near", kCrate, 110.0f, 100.0f);
  CEntityAnimated* far = NewEntity("far", kCrate, 60.0f, 100.0f);
  for (CEntityAnimated* part : {bomb, near, far}) {
    ASSERT_TRUE(layer.AddPart(part));
  }
  near->AddAI(new CLoggingAI());
  // The far crate gets a logging AI too, so that damage wrongly dealt to it would show up in the
  // log.
  far->AddAI(new CLoggingAI());
  bomb->AddAI(new CLoggingAI());
  bomb->SetDeathType(1);
  // A running behaviour makes the clearing of the stack visible, as "walk end" and "walk deleted".
  bomb->GetBehaviorStack().Push(bomb, new CLoggingBehavior("walk"), BlockingPriorityIdle);
  CListenerPart listener;
  bomb->AddListener(&listener);
  Log().clear();

  // Dies without a blow, so the bomb has no hurt sound of its own. The "sound 2" in the list
  // belongs to the near crate.
  bomb->Die();
  EXPECT_EQ(Log(), (std::vector<std::string>{"near sound 2", "near damaged 60", "bomb explosion model 1 by itself",
                                             "bomb sound 1", "walk end", "walk deleted",
                                             "bomb Died (AIs done, stack empty, not marked)",
                                             "bomb part-died hook (has hit points)"}));
  EXPECT_FLOAT_EQ(near->GetCurrentDamage(), 60.0f);
  EXPECT_FLOAT_EQ(far->GetCurrentDamage(), 0.0f);
  // The death behaviour runs as an activity: a second death does nothing.
  ASSERT_NE(bomb->FindAI(CBehaviorActivity::GetStaticClassInfo(), false), nullptr);
  Log().clear();
  bomb->Die();
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "bomb Died (AIs done, stack empty, not marked)"), 0);
  bomb->RemoveListener(&listener);
}

// An explosion is a short-lived entity of its model where the dying part
// is, at the part's rendering height (0 for a part that is not an entity).
TEST_F(DestructableEntity, AnExplosionIsATemporaryEntityAtThePart)
{
  CLayerGame game;
  CLoggingLayer layer;
  CEntityAnimated* bomb = NewEntity("bomb", kCrate, 120.0f, 90.0f);
  bomb->SetRenderingHeight(12);
  ASSERT_TRUE(layer.AddPart(bomb));
  // A part that is not an entity: a position but no height.
  class CMarkerPart : public CLayerPart
  {
  public:
    void GetPosition(SFloatPair& position) const override { position = SFloatPair{40.0f, 30.0f}; }
  } marker;

  struct SCase {
    const char* name;
    CLayerPart* part;
    float x;
    float y;
    int height;
  };
  const SCase cases[] = {{"an entity", bomb, 120.0f, 90.0f, 12}, {"a plain part", &marker, 40.0f, 30.0f, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer is passed separately because the marker part is on none. The bomb is the creator
    // in both cases, whichever part gives the position.
    CLayerPart* blast = game.SpawnModelAtPart(&layer, kCrate, c.part, bomb, false, 1.5f);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetLayer(), &layer);
    EXPECT_FLOAT_EQ(blast->GetX(), c.x);
    EXPECT_FLOAT_EQ(blast->GetY(), c.y);
    EXPECT_EQ(blast->GetHeightInt(), c.height);
    EXPECT_EQ(blast->GetCreatedBy(), bomb);
    EXPECT_FLOAT_EQ(blast->GetFacing(), 1.5f);
    EXPECT_EQ(blast->GetFlags() & (LayerPartStationary | LayerPartCollideable), 0u);
  }
  EXPECT_EQ(game.SpawnModelAtPart(&layer, kCrate, nullptr, bomb, false, 0.0f), nullptr) << "no part";
  EXPECT_EQ(game.SpawnModelAtPart(nullptr, kCrate, bomb, bomb, false, 0.0f), nullptr) << "no layer";
}

TEST_F(DestructableEntity, DeathTypeNoneMarksForDeletionAtOnce)
{
  CLoggingGame game;
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  // No death type is set, so the default applies: the entity is marked within this call and gets
  // no activity. The unique_ptr still owns it.
  crate->TakeDamage(100.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  EXPECT_NE(crate->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(crate->FindAI(CBehaviorActivity::GetStaticClassInfo(), false), nullptr);
}

// Three behaviours: each dying entity runs its own clones in turn, and the
// definition's templates are left as they were for the next one.
TEST_F(DestructableEntity, DeathBehavioursRunAsClonesInTurn)
{
  CDeathBehaviorListDefinition definition;
  for (float seconds : {0.1f, 0.2f, 0.3f}) {
    definition.AddBehavior(CreateWaitBehavior(seconds));
  }
  // A snapshot taken before anything runs, compared with the definition at the end to show that
  // the templates did not change.
  CDeathBehaviorListDefinition before;
  before.CopyPropertiesFrom(definition);
  CLoggingGame game;
  CLoggingLayer layer;
  std::vector<CBehaviorActivity*> activities;
  std::vector<CEntityAnimated*> entities;
  for (const char* name : {"first", "second"}) {
    CEntityAnimated* entity = NewEntity(name, kCrate);
    entities.push_back(entity);
    ASSERT_TRUE(layer.AddPart(entity));
    definition.ApplyTo(entity);
    auto* activity = dynamic_cast<CBehaviorActivity*>(entity->FindAI(CBehaviorActivity::GetStaticClassInfo(), false));
    ASSERT_NE(activity, nullptr);
    ASSERT_EQ(activity->GetQueue().GetCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
      CEntityBehavior* clone = activity->GetQueue().GetBehavior(i);
      // A different address with equal contents proves a clone. Sharing the template would let one
      // dying entity disturb the next.
      EXPECT_NE(clone, definition.GetBehavior(i));
      EXPECT_EQ(CompareObjects(clone, definition.GetBehavior(i)), 0) << "a copy of behaviour " << i;
    }
    activities.push_back(activity);
  }
  EXPECT_NE(activities[0]->GetQueue().GetBehavior(0), activities[1]->GetQueue().GetBehavior(0));
  std::uint32_t last = activities[0]->GetQueue().GetCurrentIndex();
  EXPECT_EQ(last, 0u);
  CEntityAnimated* first = entities[0];
  // The waits add up to 0.6 seconds, about 18 steps of 1/30. The limit of 30 steps leaves room for
  // rounding and keeps a stuck queue from looping forever.
  for (int step = 0; step < 30 && !activities[0]->GetQueue().IsDone(); ++step) {
    first->Update(1.0f / 30.0f);
    const std::uint32_t now = activities[0]->GetQueue().GetCurrentIndex();
    // An update may stay on a behaviour or move on by one; a larger jump would mean that one was
    // skipped.
    EXPECT_LE(now, last + 1) << "one behaviour after another";
    last = now;
  }
  // Needed because the loop also ends when it runs out of steps.
  EXPECT_TRUE(activities[0]->GetQueue().IsDone());
  EXPECT_EQ(CompareObjects(&definition, &before), 0) << "the templates never run";
}

TEST_F(DestructableEntity, AnEmptyDeathBehaviourAttachesNothing)
{
  CDeathBehaviorListDefinition empty;
  CLoggingGame game;
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  empty.ApplyTo(crate.get());
  EXPECT_EQ(crate->FindAI(CBehaviorActivity::GetStaticClassInfo(), false), nullptr);
}

// A death type whose definition lists no behaviours: the entity dies in
// place ("Died" told), neither removed nor given an activity.
TEST_F(DestructableEntity, AnEmptyDeathBehaviourLeavesTheEntityStandingAfterDied)
{
  CDeathBehaviorListDefinition empty;
  FillDeathBehaviors("Still", empty);
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* crate = NewEntity("crate", kCrate);
  ASSERT_TRUE(layer.AddPart(crate));
  crate->SetDeathType(1);
  CListenerPart listener;
  crate->AddListener(&listener);
  Log().clear();

  crate->Die();
  // Matches only at the start of the line, so the state given in brackets after "Died" does not
  // matter here.
  const auto died = [](const std::string& line) { return line.rfind("crate Died", 0) == 0; };
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(), died), 1);
  EXPECT_EQ(crate->GetFlags() & LayerPartMarkedForDeletion, 0u);
  EXPECT_EQ(crate->FindAI(CBehaviorActivity::GetStaticClassInfo(), false), nullptr);
  crate->RemoveListener(&listener);
}

} // namespace
