// Projectiles: their life running out through the damage path or as a plain
// death, and stun grenades that stun the characters near them instead of
// exploding.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitNewEntity.h"
#include "kit/entities/KitUpdateStep.h"

#include "entities/EntityGrenade.h"
#include "entities/EntityWalking.h"
#include "graphics/Polygon2D.h"
#include "kernel/messages/SetStunMessage.h"
#include "kernel/messages/StunMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace EntityTest;

namespace
{

// Positions in the model table of SetUp, counted from 1; "Dud" and "Stunner" follow the four
// models of the entity tests.
constexpr int kDud = 5;
constexpr int kStunner = 6;

// The life is set after the entity has been made, so that it has the last word over the 2 seconds
// that ResetProperties puts there.
template <class T> T* NewProjectile(const char* name, int model, float life, float x = 100.0f, float y = 100.0f)
{
  T* shot = Kit::NewMovingEntity<T>(name, model, x, y);
  shot->SetRemainingLife(life);
  return shot;
}

// "Dud": no hit points, yet a death sound, an explosion model and radial
// damage. "Stunner": 10 hit points and a radial value of 20.
class Projectiles : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    // The second argument is the hit points. With 0 the shot cannot take the damage path, whatever
    // sound, explosion or damage the model names.
    WriteModel("Dud", 0.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.SetPropertyFromText("Death Sound", "Explode.wav", nullptr);
      model.SetPropertyFromText("Explosion", "Crate", nullptr);
      model.SetPropertyFromText("Explosion Radial Damage", "30", nullptr);
    });
    WriteModel("Stunner", 10.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.SetPropertyFromText("Explosion Radial Damage", "20", nullptr);
      model.SetPropertyFromText("Collide Damage Type", "Unavoidable", nullptr);
    });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Dud", "Stunner"});
    m_listener.SetName("listener");
  }

  // The log lines that begin with the text.
  static std::vector<std::string> LinesStarting(const std::string& start)
  {
    std::vector<std::string> lines;
    for (const std::string& line : Log()) {
      // A search backwards from position 0 can only match at the very start, so this tests the
      // beginning of the line without searching the rest.
      if (line.rfind(start, 0) == 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  CLoggingGame m_game;
  CListenerPart m_listener;
};

TEST_F(Projectiles, ResetGivesTheDurationAsLifeAndTheirSweepsMeetOnlyFullHeight)
{
  std::unique_ptr<CEntityProjectile> shot(new CEntityProjectile());
  shot->ResetProperties();
  EXPECT_FLOAT_EQ(shot->GetShotDuration(), 2.0f);
  EXPECT_FLOAT_EQ(shot->GetRemainingLife(), 2.0f);
  shot->SetPropertyFromText("Shot Duration", "0.5", nullptr);
  // The life is 2 again and not 0.5: the reset first returns the duration to its default and then
  // takes the life from it.
  shot->ResetProperties();
  EXPECT_FLOAT_EQ(shot->GetRemainingLife(), 2.0f);
  // Without a pending move GetMotion would have nothing to record and answer false.
  shot->SetPendingPosition(10.0f, 0.0f);
  CSegment2D motion(0, false);
  EXPECT_TRUE(shot->GetMotion(motion));
  EXPECT_EQ(motion.GetHeightClass(), 2);
}

struct SLifeCase {
  const char* name;
  float life;
  int expiringUpdate; // 0: never within the run
};

TEST_F(Projectiles, LifeRunsOutInTheUpdateItReachesZeroAndThatUpdateDoesNotMove)
{
  // At 1/30 s a step, 0.05 leaves about 0.017 after the first update and falls below zero in the
  // second. A life of exactly one step reaches zero in the first, which already counts as run out.
  // A life that starts at zero or below is not counted down at all.
  const SLifeCase cases[] = {
      {"0.05 at 1/30 s", 0.05f, 2},
      {"exactly one step", kFrameStep, 1},
      {"no life never runs out", 0.0f, 0},
      {"a negative life never runs out", -1.0f, 0},
  };
  for (const SLifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityProjectile> shot(NewProjectile<CEntityProjectile>("shot", kBare, c.life));
    shot->SetVelocity(30.0f, 0.0f);
    int expiredAt = 0;
    float xBefore = 0.0f;
    for (int update = 1; update <= 10 && expiredAt == 0; ++update) {
      // Taken before each update, so after the loop it holds the place where the shot stood when
      // its last update began.
      xBefore = shot->GetX();
      shot->PreUpdate(kFrameStep);
      shot->Update(kFrameStep);
      // A shot that has run out is only marked, not deleted, so the test can still read it.
      if ((shot->GetFlags() & LayerPartMarkedForDeletion) != 0) {
        expiredAt = update;
      }
    }
    EXPECT_EQ(expiredAt, c.expiringUpdate);
    if (expiredAt != 0) {
      EXPECT_EQ(shot->GetX(), xBefore);
    } else {
      // Ten updates of 30 / 30 = 1 pixel each, from 100 to 110.
      EXPECT_FLOAT_EQ(shot->GetX(), 110.0f);
    }
  }
}

TEST_F(Projectiles, WithoutHitPointsAShotDiesPlainlyWithoutSoundOrExplosion)
{
  CLoggingLayer layer;
  layer.SetGameContext(&m_game);
  CEntityProjectile* dud = NewProjectile<CEntityProjectile>("dud", kDud, 0.01f);
  ASSERT_TRUE(layer.AddPart(dud));
  dud->AddListener(&m_listener);
  // A life of 0.01 is shorter than the step, so a single Update ends it. PreUpdate is not needed,
  // as no move is checked.
  dud->Update(kFrameStep);
  EXPECT_NE(dud->GetFlags() & LayerPartMarkedForDeletion, 0u);
  // Two entries in all, the message to the listener and then the hook. A sound would have added a
  // line of its own.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].rfind("dud Died", 0), 0u);
  EXPECT_EQ(Log()[1], "dud part-died hook (has hit points)");
  // Listener and shot are separated while both still exist; the layer deletes the shot at the end
  // of the test.
  dud->RemoveListener(&m_listener);
}

TEST_F(Projectiles, WithHitPointsAShotIsDestroyedThroughTheDamagePath)
{
  CLoggingLayer layer;
  layer.SetGameContext(&m_game);
  CEntityProjectile* shot = NewProjectile<CEntityProjectile>("shot", kCrate, 0.01f);
  ASSERT_TRUE(layer.AddPart(shot));
  shot->AddListener(&m_listener);
  // With hit points, running out is dealt as a blow that takes them all, so the shot passes
  // through the same steps as one that was shot down.
  shot->Update(kFrameStep);
  // The pain sound of the blow, the death sound, then the death.
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[0], "shot sound 2");
  EXPECT_EQ(Log()[1], "shot sound 1");
  EXPECT_EQ(Log()[2].rfind("shot Died", 0), 0u);
  // Dying takes the hit point flag away, so a further blow finds nothing to destroy.
  EXPECT_EQ(shot->GetFlags() & LayerPartHasHitPoints, 0u);
  EXPECT_NE(shot->GetFlags() & LayerPartMarkedForDeletion, 0u);
  shot->RemoveListener(&m_listener);
}

TEST_F(Projectiles, AShotWhoseAIsRefuseTheBlowLivesOnAndNeverExpires)
{
  std::unique_ptr<CEntityProjectile> shot(NewProjectile<CEntityProjectile>("shot", kCrate, 0.01f));
  auto* ai = new CLoggingAI();
  // The AI scales the damage by 0, so the blow that should end the shot takes no hit points.
  ai->factor = 0.0f;
  shot->AddAI(ai);
  shot->SetVelocity(30.0f, 0.0f);
  shot->PreUpdate(kFrameStep);
  shot->Update(kFrameStep);
  EXPECT_FALSE(shot->GetRemainingLife() > 0.0f);
  EXPECT_EQ(shot->GetX(), 100.0f);
  // The life is no longer above zero, and such a life is not counted down, so no second blow comes
  // and the shot flies on.
  for (int i = 0; i < 3; ++i) {
    shot->PreUpdate(kFrameStep);
    shot->Update(kFrameStep);
  }
  EXPECT_EQ(shot->GetFlags() & LayerPartMarkedForDeletion, 0u);
  // The pending position moved on in the step that ended early.
  EXPECT_FLOAT_EQ(shot->GetX(), 104.0f);
}

// Logs the stun messages a character gets.
class CStunLogAI : public CAIBase
{
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    if (const auto* stun = dynamic_cast<const CStunMessage*>(&message)) {
      // %g writes 4.0 as "4", the form the expected lines use. The stunner may be null and is then
      // logged as "none"; " shown" is added only when the message asks for the effect.
      Log().push_back(owner->GetName() + std::string(" stunned ") + Format("%g", stun->GetDuration()) + " by " +
                      (stun->GetStunner() ? stun->GetStunner()->GetName() : "none") +
                      (stun->ShowsEffect() ? " shown" : ""));
    }
    return false;
  }
};

class StunGrenade : public Projectiles
{
protected:
  void SetUp() override
  {
    Projectiles::SetUp();
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(&m_game);
    m_grenade = NewProjectile<CEntityGrenade>("grenade", kStunner, 5.0f, 200.0f, 200.0f);
    ASSERT_TRUE(m_layer->AddPart(m_grenade));
    m_thrower = NewCharacter("thrower", 400.0f, 400.0f);
    // The thrower is the one named as stunner when the grenade has no stun source of its own. At
    // (400, 400) it stands far outside the blast.
    m_grenade->SetCreatedBy(m_thrower);
  }
  void TearDown() override
  {
    // The characters and the grenade go with the layer, before the base class clears up.
    m_layer.reset();
    Projectiles::TearDown();
  }

  // A walking character at the point that logs its stuns.
  CEntityWalking* NewCharacter(const char* name, float x, float y)
  {
    auto* walker = new CEntityWalking();
    // The reset comes first, since it would undo a name, model or position set before it.
    walker->ResetProperties();
    walker->SetName(name);
    walker->SetModel(kCrate);
    walker->SetPosition(x, y);
    walker->AddAI(new CStunLogAI());
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that
    // returns a pointer cannot do.
    EXPECT_TRUE(m_layer->AddPart(walker));
    return walker;
  }
  // One whose centre lies at the distance right of the grenade.
  CEntityWalking* NewCharacterAt(const char* name, float distance)
  {
    // Placed at (0, 0) first, so that the centre read below is the offset of the centre from the
    // position. Subtracting it puts the centre itself at the distance: for 10 it lies at (210,
    // 200).
    CEntityWalking* walker = NewCharacter(name, 0.0f, 0.0f);
    SFloatPair centre;
    walker->GetCenter(centre);
    walker->SetPosition(200.0f + distance - centre.x, 200.0f - centre.y);
    return walker;
  }
  // Ten points of damage are exactly the hit points of "Stunner", and the unavoidable type gets
  // the whole blow through.
  void Explode() { m_grenade->TakeDamage(10.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr); }

  std::unique_ptr<CLoggingLayer> m_layer;
  CEntityGrenade* m_grenade = nullptr;
  CEntityWalking* m_thrower = nullptr;
};

TEST_F(StunGrenade, StunsCharactersBelowTheValueLessHalfAPixelAndDamagesNothing)
{
  // The model's radial value of 20 less half a pixel gives a limit of 19.5 that is itself outside:
  // 19.4 is stunned, 19.5 is not.
  CEntityWalking* near = NewCharacterAt("near", 10.0f);
  NewCharacterAt("inside", 19.4f);
  NewCharacterAt("edge", 19.5f);
  NewCharacterAt("outside", 25.0f);
  // Well within reach, but not a character, so it must get neither a stun nor damage.
  auto* crate = NewEntity("crate", kCrate, 205.0f, 200.0f);
  ASSERT_TRUE(m_layer->AddPart(crate));
  CLayerPart* source = NewCharacter("source", 300.0f, 300.0f);
  // The first flag asks for the visible effect and the second arms the stun; then come the seconds
  // and the source.
  CSetStunMessage arm(true, true, 4.0f, source);
  m_grenade->HandleMessage(arm);
  ASSERT_TRUE(m_grenade->ShouldStun());
  Log().clear();
  Explode();
  // The two names are collected one after the other, so the check does not depend on the order in
  // which the blast meets the characters.
  std::vector<std::string> stuns = LinesStarting("near");
  for (const std::string& line : LinesStarting("inside")) {
    stuns.push_back(line);
  }
  EXPECT_TRUE(LinesStarting("edge").empty());
  EXPECT_TRUE(LinesStarting("outside").empty());
  EXPECT_TRUE(LinesStarting("crate").empty());
  EXPECT_EQ(stuns, (std::vector<std::string>{"near stunned 4 by source shown", "inside stunned 4 by source shown"}));
  EXPECT_EQ(near->GetCurrentDamage(), 0.0f);
  EXPECT_EQ(crate->GetCurrentDamage(), 0.0f);
}

TEST_F(StunGrenade, UnarmedItExplodesWithDamage)
{
  CEntityWalking* near = NewCharacterAt("near", 10.0f);
  CSetStunMessage disarm(false, false, 4.0f, nullptr);
  m_grenade->HandleMessage(disarm);
  // The bounds below are once and twice the model's radial value of 20.
  Explode();
  // The animated entity's radius damage, measured between the centres.
  EXPECT_GT(near->GetCurrentDamage(), 20.0f);
  EXPECT_LT(near->GetCurrentDamage(), 40.0f);
  for (const std::string& line : Log()) {
    EXPECT_EQ(line.find(" stunned "), std::string::npos) << line;
  }
}

TEST_F(StunGrenade, AStunSourceDeletedBeforeTheBlastIsNotPassedOn)
{
  NewCharacterAt("near", 10.0f);
  // The source stays off the layer, so the test owns it and may delete it itself.
  auto* source = new CEntityWalking();
  source->SetName("source");
  CSetStunMessage arm(false, true, 2.0f, source);
  m_grenade->HandleMessage(arm);
  EXPECT_EQ(m_grenade->GetStunSource(), source);
  delete source;
  // The grenade's pointer to the source is cleared when the source dies, so the blast cannot reach
  // a deleted entity.
  EXPECT_EQ(m_grenade->GetStunSource(), nullptr);
  Log().clear();
  Explode();
  // The stun still happens, now in the name of the grenade's creator, and without " shown" because
  // the arming message did not ask for the effect.
  EXPECT_NE(std::find(Log().begin(), Log().end(), "near stunned 2 by thrower"), Log().end());
}

} // namespace
