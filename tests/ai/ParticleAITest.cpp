// Particle motion AIs: animation over the particle's life, gravity and the
// bounce, the swirl about the emitter's origin, and siblings that never
// collide.

#include "kit/entities/ParticleTestSupport.h"

#include "ai/particles/FloatParticleAI.h"
#include "ai/particles/GravityParticleAI.h"
#include "ai/particles/SwirlParticleAI.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ParticleTest;

namespace
{

// The table sine's error over the swirl's distances.
constexpr float kTableTolerance = 0.02f;

// The case functions below are free functions, so they reach the scene's static helpers as
// ParticleAIs::NewParticle and take the fixture by reference only to get at its layer.
class ParticleAIs : public ParticleScene
{
public:
  template <class AI> static AI* NewAI(bool animated = false, bool obeyFps = false)
  {
    auto* ai = new AI();
    ai->ResetProperties();
    ai->SetAnimation(animated, obeyFps);
    ai->SetYToXRatio(1.0f);
    return ai;
  }

  // One step of the particle as the layer runs it: the motion pass (the
  // integration, then the AIs' motion hooks), then the main pass.
  static void Step(CEntityProjectile& particle, float step = kFrameStep)
  {
    particle.PreUpdate(step);
    particle.Update(step);
  }
};

// A plain function pointer is enough, because the cases capture nothing and get the fixture as
// their argument. The name goes into the trace, so a failed check tells which case it came from.
struct SAICase {
  const char* name;
  void (*run)(ParticleAIs& test);
};

void NoFrameChangeOffAProjectile(ParticleAIs&)
{
  // The entity has frames but is no projectile, so there is no particle life to take a frame from.
  // UpdateAnimation still returns true and leaves the frame alone.
  std::unique_ptr<CEntityAnimated> entity(new CEntityAnimated());
  entity->ResetProperties();
  entity->SetModel(kSpark);
  // A start other than 0 matters here: a frame wrongly reset to 0 would go unnoticed if the entity
  // began there.
  entity->SetCurrentFrame(3.0f);
  std::unique_ptr<CFloatParticleAI> ai(new CFloatParticleAI());
  ai->ResetProperties();
  ai->SetAnimation(true, true);
  EXPECT_TRUE(ai->UpdateAnimation(entity.get(), 1.0f));
  EXPECT_EQ(entity->GetCurrentFrame(), 3.0f);
}

void SequenceRateLoopsTheFrames(ParticleAIs&)
{
  // 8 frames at 16 per second, 1.25 s into a 10 s life.
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 10.0f));
  // 10 - 8.75 gives 1.25 s of age, and 1.25 * 16 = 20 frames, which wraps over the 8 of the
  // sequence to 20 - 16 = 4. The age alone gives the frame; the step passed to UpdateAnimation
  // adds nothing to it.
  particle->SetRemainingLife(8.75f);
  std::unique_ptr<CFloatParticleAI> ai(new CFloatParticleAI());
  ai->ResetProperties();
  ai->SetAnimation(true, true);
  ai->UpdateAnimation(particle.get(), kFrameStep);
  EXPECT_FLOAT_EQ(particle->GetCurrentFrame(), 4.0f);
}

void LifePlaysTheSequenceOnce(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f));
  std::unique_ptr<CFloatParticleAI> ai(new CFloatParticleAI());
  ai->ResetProperties();
  // With the second argument false the sequence rate is ignored and the 8 frames are stretched
  // over the whole life: 1 s of 2 s is half of it, so frame 4.
  ai->SetAnimation(true, false);
  particle->SetRemainingLife(1.0f);
  ai->UpdateAnimation(particle.get(), kFrameStep);
  EXPECT_FLOAT_EQ(particle->GetCurrentFrame(), 4.0f);
  // 1.99 s of 2 s gives 1.99 / 2 * 8 = 7.96. The frame nears 8 but stays below it, since 8 would
  // lie past the last frame, 7.
  particle->SetRemainingLife(0.01f);
  ai->UpdateAnimation(particle.get(), kFrameStep);
  EXPECT_NEAR(particle->GetCurrentFrame(), 7.96f, 1e-4f);
  // Not animated: the frame stays.
  ai->SetAnimation(false, false);
  // At this remaining life an animated particle would go back to frame 4, so an unchanged 7.96
  // shows that nothing was written.
  particle->SetRemainingLife(1.0f);
  ai->UpdateAnimation(particle.get(), kFrameStep);
  EXPECT_NEAR(particle->GetCurrentFrame(), 7.96f, 1e-4f);
}

void ZeroLifeShowsFrameZero(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 0.0f));
  // Frame 5 is set first so that the 0 expected below has to be written by the AI. With a life of
  // 0 there is no fraction of the life to work out, and the animation takes frame 0 instead.
  particle->SetCurrentFrame(5.0f);
  std::unique_ptr<CFloatParticleAI> ai(new CFloatParticleAI());
  ai->ResetProperties();
  ai->SetAnimation(true, false);
  ai->UpdateAnimation(particle.get(), kFrameStep);
  EXPECT_EQ(particle->GetCurrentFrame(), 0.0f);
}

void GravityZeroGivesNoAcceleration(ParticleAIs&)
{
  for (const float gravity : {0.0f, 9.8f}) {
    SCOPED_TRACE(gravity);
    std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f));
    std::unique_ptr<CGravityParticleAI> ai(new CGravityParticleAI());
    ai->ResetProperties();
    ai->SetPropertyFromText("Gravity", gravity == 0.0f ? "0" : "9.8", nullptr);
    // Attaching the AI is enough to set the acceleration: it is read below before any step has
    // run. Height grows upwards, so gravity appears as a negative z.
    particle->AddAI(ai.get());
    // The property is scaled on its way to the constant, by about 20.75: 9.8 becomes 203.34.
    const float expected = gravity == 0.0f ? 0.0f : 203.34f;
    EXPECT_NEAR(ai->GetGravityConstant(), expected, 0.005f);
    EXPECT_NEAR(particle->GetAccelerationRecord()->z, -expected, 0.005f);
    // The motion step consumes it; the AI's motion hook puts it back.
    particle->PreUpdate(kFrameStep);
    EXPECT_NEAR(particle->GetAccelerationRecord()->z, -expected, 0.005f);
    // The velocity holds exactly one step of acceleration. Were the hook to put the acceleration
    // back before the integration as well, the particle would gain speed twice.
    EXPECT_NEAR(particle->GetVelocityRecord()->z, -expected * kFrameStep, 0.001f);
    // The unique_ptr owns the AI in this case, so the particle has to let go of it first. The AI
    // is declared after the particle and is destroyed before it, which would leave the particle
    // with a dangling pointer.
    particle->RemoveAI(ai.get());
  }
}

void WeakBounceStaysOnTheGround(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f));
  std::unique_ptr<CGravityParticleAI> ai(new CGravityParticleAI());
  ai->ResetProperties();
  // Half of 100 is 50, below the minimum of 60, so the upward speed becomes 0 instead of a tiny
  // hop. The sideways 30 must survive, as this model has no friction to take it away.
  particle->SetVelocity(SMotionVector{30.0f, 0.0f, -100.0f});
  // The particle starts 3 pixels inside the ground. The contact has to lift it to 0 in both the
  // float height and the integer one, or the next step would find it in the ground again.
  particle->SetRenderingHeightFloat(-3.0f);
  ai->OnGroundContact(particle.get());
  EXPECT_EQ(particle->GetVelocityRecord()->z, 0.0f);
  EXPECT_EQ(particle->GetVelocityRecord()->x, 30.0f);
  EXPECT_EQ(particle->GetHeight(), 0.0f);
  EXPECT_EQ(particle->GetHeightInt(), 0);
  EXPECT_TRUE(ai->BouncedLastFrame());
  // A fall fast enough rebounds at half its speed.
  particle->SetVelocity(SMotionVector{0.0f, 0.0f, -200.0f});
  ai->OnGroundContact(particle.get());
  EXPECT_EQ(particle->GetVelocityRecord()->z, 100.0f);
}

void FullFrictionStopsGroundMovement(ParticleAIs&)
{
  // The AI is reset just as in the spark's case, so the different bounce comes from the particle's
  // model: the brick gives back the full 300 and takes all of the sideways speed.
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kBrick, 2.0f));
  std::unique_ptr<CGravityParticleAI> ai(new CGravityParticleAI());
  ai->ResetProperties();
  particle->SetVelocity(SMotionVector{80.0f, -60.0f, -300.0f});
  ai->OnGroundContact(particle.get());
  EXPECT_EQ(particle->GetVelocityRecord()->x, 0.0f);
  EXPECT_EQ(particle->GetVelocityRecord()->y, 0.0f);
  EXPECT_EQ(particle->GetVelocityRecord()->z, 300.0f);
}

void BounceSoundWaitsForTheGround(ParticleAIs& test)
{
  // The particle goes to the layer and the AI to the particle as raw pointers, and the test
  // deletes neither.
  CEntityProjectile* particle = ParticleAIs::NewParticle(kSpark, 5.0f);
  particle->SetFlags(LayerPartTriesToCollide);
  ASSERT_TRUE(test.Layer().AddPart(particle));
  auto* ai = new CGravityParticleAI();
  ai->ResetProperties();
  ai->SetPropertyFromText("Bounce Sound", "Bounce.wav", nullptr);
  ASSERT_EQ(ai->GetBounceSound(), kBounceSound);
  particle->AddAI(ai);
  // Two steps in the ground bounce twice without a sound; the first step
  // back at the ground plays it, once.
  const float heights[] = {-2.0f, -1.0f, 0.0f, 0.0f};
  // These are running totals, not sounds per step. They count from an empty list, so a case that
  // runs earlier on the same fixture must not play a part sound.
  const std::size_t soundsAfter[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    // Speed and height are set again for each step, because a contact lifts the particle to 0 and
    // stops a fall this slow: 10 * 0.5 = 5 is below the minimum of 60.
    particle->SetVelocity(SMotionVector{0.0f, 0.0f, -10.0f});
    particle->SetRenderingHeightFloat(heights[i]);
    ai->Update(particle, kFrameStep);
    EXPECT_EQ(test.Layer().partSounds.size(), soundsAfter[i]) << "step " << i;
  }
  EXPECT_EQ(test.Layer().partSounds.at(0), kBounceSound);
  // Without "Tries To Collide" nothing bounces.
  particle->ClearFlags(LayerPartTriesToCollide);
  // A particle that bounced would be lifted to 0, so a height still at -5 shows that the flag is
  // tested before any contact is handled.
  particle->SetRenderingHeightFloat(-5.0f);
  ai->Update(particle, kFrameStep);
  EXPECT_EQ(particle->GetHeight(), -5.0f);
}

void VelocityFramesNeedASequenceRate(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f));
  std::unique_ptr<CGravityParticleAI> ai(new CGravityParticleAI());
  ai->ResetProperties();
  ai->SetPropertyFromText("Use Velocity to Advance Frames", "1", nullptr);
  // The speed is the length of the vector, sqrt(30 * 30 + 40 * 40) = 50. Half a second covers 25
  // pixels, and 25 / 16 = 1.5625 frames.
  particle->SetVelocity(SMotionVector{30.0f, 40.0f, 0.0f});
  // 50 pixels per second for 0.5 s at 16 pixels a frame.
  ai->UpdateAnimation(particle.get(), 0.5f);
  EXPECT_FLOAT_EQ(particle->GetCurrentFrame(), 25.0f / 16.0f);
  // A sequence of no speed stands still.
  particle->GetCurrentSequence()->SetFramesPerSecond(0.0f);
  ai->UpdateAnimation(particle.get(), 0.5f);
  EXPECT_FLOAT_EQ(particle->GetCurrentFrame(), 25.0f / 16.0f);
}

void SwirlTurnsAboutTheCentre(ParticleAIs&)
{
  const float cx = 200.0f;
  const float cy = 150.0f;
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f, cx + 10.0f, cy));
  std::unique_ptr<CSwirlParticleAI> ai(new CSwirlParticleAI());
  ai->ResetProperties();
  ai->SetPropertyFromText("Angular Velocity", "1.5", nullptr);
  ai->SetCenter(SVector3{cx, cy, 0.0f});
  ai->SetYToXRatio(1.0f);
  // The current angular velocity is settled on attaching, not when the property is set, so this
  // call must come before UpdateMotion. No variance is set, and the value is exactly 1.5.
  ai->OnAttach(particle.get());
  ASSERT_EQ(ai->GetCurrentAngularVelocity(), 1.5f);
  const float step = 0.4f;
  ai->UpdateMotion(particle.get(), step);
  // 1.5 * 0.4 = 0.6 radians, which takes the particle from (210, 150) to about (208.25, 154.02).
  const float angle = 1.5f * step;
  EXPECT_NEAR(particle->GetX(), cx + 10.0f * std::cos(angle), kTableTolerance);
  // The y radius is flattened by 0.71276593 even at a y-to-x ratio of 1.0, so the path is an
  // ellipse: 10 pixels across but only about 7.13 along y.
  EXPECT_NEAR(particle->GetY(), cy + 0.71276593f * 10.0f * std::sin(angle), kTableTolerance);
  SFloatPair pending;
  // The swirl has to write the pending position together with the current one; otherwise the two
  // would disagree about where the particle is.
  particle->GetPendingPosition(pending);
  EXPECT_EQ(pending.x, particle->GetX());
}

void FlatSwirlLeavesTheParticle(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> particle(ParticleAIs::NewParticle(kSpark, 2.0f, 110.0f, 100.0f));
  std::unique_ptr<CSwirlParticleAI> ai(new CSwirlParticleAI());
  ai->ResetProperties();
  ai->SetPropertyFromText("Angular Velocity", "2", nullptr);
  ai->SetCenter(SVector3{100.0f, 100.0f, 0.0f});
  ai->SetYToXRatio(0.0f);
  ai->OnAttach(particle.get());
  // 2 * 0.5 is a turn of one radian, which would bring x to about 105.4. The exact comparisons
  // below show that a ratio of 0 skips the turn altogether.
  ai->UpdateMotion(particle.get(), 0.5f);
  EXPECT_EQ(particle->GetX(), 110.0f);
  EXPECT_EQ(particle->GetY(), 100.0f);
}

void NegativeVarianceActsAsItsSize(ParticleAIs&)
{
  for (const char* variance : {"-2", "2"}) {
    SCOPED_TRACE(variance);
    // Seeding inside the loop gives both signs the same draw. The copy is taken before the AI
    // draws, so it can foretell that number without disturbing the shared generator.
    GetSharedFloatRandom().Seed(77);
    CRandom expected;
    expected.CopyFrom(GetSharedFloatRandom());
    std::unique_ptr<CSwirlParticleAI> ai(new CSwirlParticleAI());
    ai->ResetProperties();
    ai->SetPropertyFromText("Angular Velocity Variance", variance, nullptr);
    // The draw needs no entity, so null is passed. The expected value is the default of 1.0 plus a
    // draw from -2 to 2, whichever sign the text had.
    ai->OnAttach(nullptr);
    EXPECT_EQ(ai->GetCurrentAngularVelocity(), 1.0f + expected.RandomFloat(-2.0f, 2.0f));
  }
}

void SiblingsWithoutACreatorDoNotCollide(ParticleAIs&)
{
  std::unique_ptr<CEntityProjectile> first(ParticleAIs::NewParticle(kSpark, 2.0f));
  std::unique_ptr<CEntityProjectile> second(ParticleAIs::NewParticle(kSpark, 2.0f));
  std::unique_ptr<CEntityProjectile> creator(ParticleAIs::NewParticle(kBrick, 0.0f));
  std::unique_ptr<CFloatParticleAI> ai(new CFloatParticleAI());
  ai->ResetProperties();
  // Particles count as siblings when their creators are equal, and two null creators are equal
  // too. The checks below cover no other part at all, one creator against none, and one creator
  // shared by both.
  EXPECT_FALSE(ai->AllowCollision(first.get(), second.get(), nullptr));
  EXPECT_TRUE(ai->AllowCollision(first.get(), nullptr, nullptr));
  second->SetCreatedBy(creator.get());
  EXPECT_TRUE(ai->AllowCollision(first.get(), second.get(), nullptr));
  first->SetCreatedBy(creator.get());
  EXPECT_FALSE(ai->AllowCollision(first.get(), second.get(), nullptr));
  // The creator is declared after the two particles and is destroyed before them, so the links are
  // cleared while it still exists.
  first->SetCreatedBy(nullptr);
  second->SetCreatedBy(nullptr);
}

// All cases share one fixture, and whatever a case adds to the layer is still there for the next.
// A failed ASSERT leaves only its own case function; the loop goes on with the rest.
TEST_F(ParticleAIs, EdgeCases)
{
  const SAICase cases[] = {
      {"a particle AI off a projectile never changes the frame", &NoFrameChangeOffAProjectile},
      {"8 frames at 16 per second show frame 4 after 1.25 s", &SequenceRateLoopsTheFrames},
      {"a 2 s life shows frame 4 after 1 s and nears 8 at its end", &LifePlaysTheSequenceOnce},
      {"a particle without a time limit shows frame 0", &ZeroLifeShowsFrameZero},
      {"gravity 0 gives no acceleration, 9.8 gives 203.34", &GravityZeroGivesNoAcceleration},
      {"a bounce of -100 at factor 0.5 and minimum 60 stays on the ground", &WeakBounceStaysOnTheGround},
      {"bounce friction 1.0 stops ground movement", &FullFrictionStopsGroundMovement},
      {"the bounce sound plays once the particle is back at the ground", &BounceSoundWaitsForTheGround},
      {"velocity frames advance by distance, not with a sequence of no speed", &VelocityFramesNeedASequenceRate},
      {"the swirl turns (cx + 10, cy) about the centre", &SwirlTurnsAboutTheCentre},
      {"a swirl with y-to-x ratio 0 leaves the particle", &FlatSwirlLeavesTheParticle},
      {"a swirl variance of -2 behaves as +2", &NegativeVarianceActsAsItsSize},
      {"siblings without a creator do not collide", &SiblingsWithoutACreatorDoNotCollide},
  };
  for (const SAICase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this);
  }
}

TEST_F(ParticleAIs, GravityParticlesFallBounceAndComeToRest)
{
  // A full run through the layer's passes: it falls from 40 pixels, bounces
  // (factor 0.5, minimum 60) and settles on the ground.
  CEntityProjectile* particle = NewParticle(kSpark, 10.0f);
  particle->SetFlags(LayerPartTriesToCollide);
  ASSERT_TRUE(Layer().AddPart(particle));
  particle->SetRenderingHeightFloat(40.0f);
  auto* ai = new CGravityParticleAI();
  ai->ResetProperties();
  particle->AddAI(ai);
  float lowest = 0.0f;
  int bounces = 0;
  bool wasBounced = false;
  for (int i = 0; i < 120; ++i) {
    Step(*particle);
    // The lowest height is taken after both passes, so it shows only what a bounce has left
    // uncorrected.
    lowest = std::min(lowest, particle->GetHeight());
    // The flag can stay set over many steps once the particle lies on the ground, so only a change
    // from false to true counts. Counting each set step would let a single landing pass as two
    // bounces.
    if (ai->BouncedLastFrame() && !wasBounced) {
      ++bounces;
    }
    wasBounced = ai->BouncedLastFrame();
  }
  // A landing at 120 or faster rebounds, since half of it reaches the minimum of 60. Slower ones
  // end the bouncing, so the count stays small and only a lower bound is checked.
  EXPECT_GE(bounces, 2);
  EXPECT_GT(lowest, -20.0f);
  EXPECT_NEAR(particle->GetHeight(), 0.0f, 7.0f);
}

TEST_F(ParticleAIs, ClonesKeepTheirSettingsAndPropertiesRoundTrip)
{
  std::unique_ptr<CSwirlParticleAI> swirl(new CSwirlParticleAI());
  swirl->ResetProperties();
  swirl->SetPropertyFromText("Angular Velocity", "3", nullptr);
  swirl->SetPropertyFromText("Rotate Velocity", "1", nullptr);
  swirl->SetCenter(SVector3{1.0f, 2.0f, 3.0f});
  swirl->SetAnimation(true, false);
  swirl->SetYToXRatio(0.5f);
  std::unique_ptr<CPersistentObject> clone(swirl->Clone());
  // Clone returns the base class, so the cast also proves that the copy has the same type. The
  // ASSERT keeps the lines below from using a null pointer.
  auto* copy = dynamic_cast<CSwirlParticleAI*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCenter().z, 3.0f);
  EXPECT_TRUE(copy->IsAnimated());
  EXPECT_EQ(copy->GetYToXRatio(), 0.5f);
  // Comparing the text forms covers the two properties set by name. The centre, the animation flag
  // and the ratio were given through setters and are read back one by one above.
  EXPECT_EQ(ObjectToText(copy), ObjectToText(swirl.get()));
}

} // namespace
