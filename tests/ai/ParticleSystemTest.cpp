// Particle emitters: when they burst and how often, what each burst spawns
// and where, the sound of a burst, the switches, and the order of the draws
// from the two shared generators, checked against a reference built from
// the same formulas.

#include "kit/entities/ParticleTestSupport.h"

#include "ai/particles/DiskParticleStartPositionType.h"
#include "ai/particles/GenericParticleSystemAI.h"
#include "ai/particles/LineParticleStartPositionType.h"
#include "ai/particles/ParticleInfo.h"
#include "ai/particles/SwirlParticleAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "graphics/RecordingFrame.h"
#include "kernel/messages/AIMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace ParticleTest;

namespace
{

// A start shape that always gives the same offset.
class CFixedStartShape : public CParticleStartPositionType
{
  DECLARE_PERSISTENT(CFixedStartShape)
public:
  // Ignores the direction and draws nothing at random, so a test can work out by hand where the
  // one particle must start: 10 units along local y.
  void GetStartOffset(SVector3& offset, const SVector3&) override { offset = SVector3{0.0f, 10.0f, 0.0f}; }
};

} // namespace

// The shape has no fields of its own, so the property list below stays empty.
IMPLEMENT_PERSISTENT(CFixedStartShape, 1.0f, CParticleStartPositionType)
void CFixedStartShape::DeclareProperties(CPropertyBuilder<CFixedStartShape>&) {}

namespace
{

// The shared scene for these tests: one active brick entity in the layer, to which emitters are
// attached. Emit drives a single emitter by hand and Send passes it one message, so nothing moves
// between two checks unless the test asks for it.
class ParticleEmitters : public ParticleScene
{
public:
  void SetUp() override
  {
    ParticleScene::SetUp();
    m_owner = new CEntityAnimated();
    m_owner->ResetProperties();
    m_owner->SetModel(kBrick);
    m_owner->SetPosition(100.0f, 100.0f);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an owner
    // that is outside the layer.
    ASSERT_TRUE(Layer().AddPart(m_owner));
    m_owner->SetFlags(LayerPartActive);
  }

  // An emitter of one info of the model, attached (and so started).
  CGenericParticleSystemAI* Attach(int model = kSpark, int count = 1, int variance = 0,
                                   const std::function<void(CGenericParticleSystemAI&)>& setUp = {})
  {
    auto* emitter = new CGenericParticleSystemAI();
    emitter->ResetProperties();
    // A rate of 0 without variance gives one burst on every step. A test that needs another rate
    // sets it in setUp, which runs later and so wins.
    emitter->SetBurstFrequency(0.0f, 0.0f);
    emitter->AddParticleInfo(NewInfo(model, count, variance));
    // The default argument is an empty std::function, and calling one throws, hence the check. The
    // callback runs before AddAI because the emitter starts when it is attached, and start-up must
    // already see the final settings. The first info is in place by then, so callbacks may use
    // GetParticleInfo(0).
    if (setUp) {
      setUp(*emitter);
    }
    // The emitter now belongs to the owner. The returned pointer is only for access and dangles
    // once RemoveAndDeleteAI has been called with it.
    m_owner->AddAI(emitter);
    return emitter;
  }

  static CParticleInfo* NewInfo(int model, int count, int variance)
  {
    auto* info = new CParticleInfo();
    info->ResetProperties();
    info->SetModelIndex(model);
    info->SetNumParticles(count, variance);
    return info;
  }

  std::size_t Emit(CGenericParticleSystemAI& emitter, float step = kFrameStep)
  {
    // The result is the growth of the layer's particle list, so particles left by earlier steps or
    // emitters don't disturb the count.
    const std::size_t before = Layer().Particles().size();
    emitter.UpdateMotion(m_owner, step);
    return Layer().Particles().size() - before;
  }

  // True only when the emitter both returns true and marks the message as handled; either one
  // alone counts as a failure.
  bool Send(CGenericParticleSystemAI& emitter, std::uint32_t type)
  {
    CAIMessage message(type);
    return emitter.HandleMessage(m_owner, message) && message.IsHandled();
  }

  CEntityAnimated* m_owner = nullptr;
};

TEST_F(ParticleEmitters, FrequencyZeroBurstsEveryStepAndOnceWithAMaximumOfOne)
{
  CGenericParticleSystemAI* every = Attach();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Emit(*every), 1u) << i;
  }
  // The pointer is dead from here on. Taking the first emitter away leaves the owner with just the
  // one under test.
  m_owner->RemoveAndDeleteAI(every);
  CGenericParticleSystemAI* once = Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) { e.SetMaxBursts(1); });
  std::size_t spawned = 0;
  for (int i = 0; i < 5; ++i) {
    spawned += Emit(*once);
  }
  EXPECT_EQ(spawned, 1u);
  // Reaching the maximum switches the emitter off by itself, without a message.
  EXPECT_FALSE(once->IsEnabled());
  // "Particle System On" starts a fresh series; "Off" stops it.
  EXPECT_TRUE(Send(*once, CParticleSystemAI::GetOnMessageType()));
  EXPECT_TRUE(once->IsEnabled());
  EXPECT_EQ(once->GetBurstCount(), 0);
  // The maximum of one holds for the new series too: one of the two steps bursts and the other
  // gives nothing. The operands may be evaluated in either order, but the sum is the same.
  EXPECT_EQ(Emit(*once) + Emit(*once), 1u);
  // Switched on again first, because the series above has already ended. Otherwise the silence
  // after "Off" would prove nothing.
  EXPECT_TRUE(Send(*once, CParticleSystemAI::GetOnMessageType()));
  EXPECT_TRUE(Send(*once, CParticleSystemAI::GetOffMessageType()));
  EXPECT_EQ(Emit(*once), 0u);
  CAIMessage other("Some Other Message");
  EXPECT_FALSE(once->HandleMessage(m_owner, other));
  EXPECT_FALSE(other.IsHandled());
}

TEST_F(ParticleEmitters, TenPerSecondBurstsAboutEveryThirdStep)
{
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // Seeded before Attach, so that draws made while the emitter starts also depend on this seed.
    GetSharedFloatRandom().Seed(seed);
    CGenericParticleSystemAI* emitter =
        Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) { e.SetBurstFrequency(10.0f, 0.0f); });
    std::vector<int> burstSteps;
    // 60 steps of 1/30 s are 2 s, and 10 bursts a second make 20. The limits of 19 and 21 leave
    // room for where the accumulator starts.
    for (int i = 0; i < 60; ++i) {
      if (Emit(*emitter) != 0) {
        burstSteps.push_back(i);
      }
    }
    // Fatal on purpose: front() below is undefined on an empty vector.
    ASSERT_GE(burstSteps.size(), 19u);
    EXPECT_LE(burstSteps.size(), 21u);
    EXPECT_LT(burstSteps.front(), 3);
    for (std::size_t i = 1; i < burstSteps.size(); ++i) {
      // The mean gap is 30 / 10 = 3 steps; rounding the accumulator may shift a burst by one step
      // either way.
      EXPECT_GE(burstSteps[i] - burstSteps[i - 1], 2);
      EXPECT_LE(burstSteps[i] - burstSteps[i - 1], 4);
    }
    m_owner->RemoveAndDeleteAI(emitter);
  }
}

TEST_F(ParticleEmitters, AccumulatorsRoundHalvesToEven)
{
  struct SCase {
    float accumulator;
    std::size_t bursts;
    float kept;
  };
  // 2.5 rounds down to 2 and keeps 0.5, while 3.5 rounds up to 4 and owes 0.5. 0.999 would round
  // to 1 but gives no burst, so rounding only counts once the accumulator has reached 1.
  const SCase cases[] = {{2.5f, 2, 0.5f}, {3.5f, 4, -0.5f}, {1.0f, 1, 0.0f}, {0.999f, 0, 0.999f}};
  CGenericParticleSystemAI* emitter = Attach();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.accumulator);
    // Set again for each case, because a burst chooses the next frequency from the configured
    // rate, which is 0 here, and a rate of 0 bursts on every step whatever the accumulator holds.
    emitter->SetCurrentFrequency(1.0f);
    emitter->SetBurstAccumulator(c.accumulator);
    // A step of 0 seconds adds nothing, so the emitter works with exactly the value set above.
    EXPECT_EQ(Emit(*emitter, 0.0f), c.bursts);
    EXPECT_EQ(emitter->GetBurstAccumulator(), c.kept);
  }
  // An accumulator that is not a number (a damaged file) emits nothing.
  emitter->SetBurstAccumulator(std::nanf(""));
  // A NaN compares false with every number and has no defined conversion to an integer, so it must
  // not get as far as a burst count.
  EXPECT_EQ(Emit(*emitter, 0.0f), 0u);
}

TEST_F(ParticleEmitters, AMaximumOfFiveStopsAtExactlyFive)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) { e.SetMaxBursts(5); });
  emitter->SetCurrentFrequency(1.0f);
  emitter->SetBurstAccumulator(3.0f);
  // Three of the five allowed bursts are used here, which leaves two for the next step.
  EXPECT_EQ(Emit(*emitter, 0.0f), 3u);
  EXPECT_TRUE(emitter->IsEnabled());
  emitter->SetCurrentFrequency(1.0f);
  emitter->SetBurstAccumulator(4.0f);
  // The accumulator asks for four bursts but only two remain, so the series is cut off in the
  // middle of a step and the emitter switches itself off.
  EXPECT_EQ(Emit(*emitter, 0.0f), 2u);
  EXPECT_FALSE(emitter->IsEnabled());
  // At the configured rate of 0 an enabled emitter would burst on this step, so the zero shows
  // that it is really off.
  EXPECT_EQ(Emit(*emitter), 0u);
}

TEST_F(ParticleEmitters, ConeAnglesAndTrajectoryAimTheParticles)
{
  struct SCase {
    const char* name;
    float inner;
    float outer;
    float trajectory;
    // The velocity's share along the axis (x), across it, and up.
    std::function<void(const SMotionVector&)> check;
  };
  const float speed = 100.0f;
  const float tolerance = 0.5f;
  const SCase cases[] = {
      {"inner 0 and outer 0 fly along the axis", 0.0f, 0.0f, 0.0f,
       [&](const SMotionVector& v) {
         EXPECT_NEAR(v.x, speed, tolerance);
         EXPECT_NEAR(v.y, 0.0f, tolerance);
         EXPECT_NEAR(v.z, 0.0f, tolerance);
       }},
      {"inner 90 and outer 0 fly at right angles at a random roll", 90.0f, 0.0f, 0.0f,
       [&](const SMotionVector& v) {
         EXPECT_NEAR(v.x, 0.0f, tolerance);
         // The roll shares the speed between y and z at random, so only the length of the two
         // together is fixed.
         EXPECT_NEAR(std::hypot(v.y, v.z), speed, tolerance);
       }},
      {"trajectory 90 points the axis straight up", 0.0f, 0.0f, 90.0f,
       [&](const SMotionVector& v) {
         EXPECT_NEAR(v.x, 0.0f, tolerance);
         EXPECT_NEAR(v.y, 0.0f, tolerance);
         // Turning the axis (1, 0, 0) up by 90 degrees gives (0, 0, 1), so the whole speed of 100
         // ends up in z.
         EXPECT_NEAR(v.z, speed, tolerance);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGenericParticleSystemAI* emitter = Attach(kSpark, 20, 0, [&](CGenericParticleSystemAI& e) {
      e.GetInnerConeEnvelope().SetStartValue(c.inner);
      e.GetOuterConeEnvelope().SetStartValue(c.outer);
      e.GetTrajectoryEnvelope().SetStartValue(c.trajectory);
      e.GetSpeedEnvelope().SetStartValue(speed);
    });
    const std::size_t before = Layer().Particles().size();
    ASSERT_EQ(Emit(*emitter), 20u);
    std::vector<CEntityProjectile*> particles = Layer().Particles();
    std::vector<float> rolls;
    for (std::size_t i = before; i < particles.size(); ++i) {
      c.check(*particles[i]->GetVelocityRecord());
      // The angle around the x axis. It only means something when the particle flies away from
      // that axis, so it is checked for the inner angle of 90 alone.
      rolls.push_back(std::atan2(particles[i]->GetVelocityRecord()->z, particles[i]->GetVelocityRecord()->y));
    }
    if (c.inner == 90.0f) {
      // Twenty random rolls must spread over more than one radian; a roll stuck at one value would
      // pass the velocity checks above.
      EXPECT_GT(*std::max_element(rolls.begin(), rolls.end()) - *std::min_element(rolls.begin(), rolls.end()), 1.0f);
    }
    if (c.trajectory == 90.0f) {
      CEntityProjectile* particle = particles.back();
      const float height = particle->GetHeight();
      particle->PreUpdate(kFrameStep);
      // One step at 100 units a second raises the particle by 100 / 30, about 3.33 units.
      EXPECT_NEAR(particle->GetHeight(), height + speed * kFrameStep, 0.1f);
    }
    m_owner->RemoveAndDeleteAI(emitter);
  }
}

TEST_F(ParticleEmitters, AnOffsetAcrossTheGroundIsForeshortened)
{
  // The owner's centre at y = 100.
  SFloatPair centre;
  m_owner->GetCenter(centre);
  // Moves the owner by the distance its centre is away from 100, so that the expected numbers
  // below can be plain constants.
  m_owner->SetPosition(m_owner->GetX(), m_owner->GetY() + 100.0f - centre.y);
  CGenericParticleSystemAI* emitter = Attach(kSpark, 1, 0, [&](CGenericParticleSystemAI& e) {
    auto* shape = new CFixedStartShape();
    shape->ResetProperties();
    e.SetStartShape(shape);
  });
  // The expected position is built on this origin, so the test stops here if it is not exactly
  // 100.
  ASSERT_EQ(emitter->GetEmitterOrigin(m_owner, 0.0f).y, 100.0f);
  ASSERT_EQ(Emit(*emitter), 1u);
  CEntityProjectile* particle = Layer().Particles().back();
  // The offset of 10 across the ground is scaled by 0.71276593: 100 + 7.1276593 = 107.1276593.
  EXPECT_NEAR(particle->GetY(), 107.127659f, 1e-4f);
  SFloatPair pending;
  particle->GetPendingPosition(pending);
  EXPECT_NEAR(pending.y, 107.127659f, 1e-4f);
}

// The seed whose first draw of RandomRange(-5, 5) is the value.
std::uint32_t SeedDrawing(int value)
{
  // A plain search, with a fresh generator for each seed so that the value is its very first draw.
  // Only 11 values are possible, so a match is expected long before the limit.
  for (std::uint32_t seed = 1; seed < 100000; ++seed) {
    CRandom random(seed);
    if (random.RandomRange(-5, 5) == value) {
      return seed;
    }
  }
  // ASSERT macros can't be used in a function that returns a value, so the failure is only
  // recorded and 0 is returned.
  ADD_FAILURE() << "no seed draws " << value;
  return 0;
}

TEST_F(ParticleEmitters, BurstSoundByBurstSize)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 5, 5, [](CGenericParticleSystemAI& e) {
    e.SetChooseSoundByBurst(true);
    for (int i = 0; i < 4; ++i) {
      e.AddSound(kFirstBurstSound + i);
    }
  });
  // Empties the record, so that sounds from before the first burst don't count.
  TakePointSounds();
  struct SCase {
    int drawn;
    std::size_t spawned;
    int sound;
  };
  // A count of 5 with a variance of 5 gives 0 to 10 particles, spread over sound indexes 0 to 3.
  // None takes the first sound, ten the last, and five lands at 1.5, for which index 1 is
  // expected. The sound plays even when the burst is empty.
  const SCase cases[] = {{-5, 0, kFirstBurstSound}, {5, 10, kFirstBurstSound + 3}, {0, 5, kFirstBurstSound + 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.drawn);
    // The count is the first draw a step takes from this generator, so the seed fixes the size of
    // the burst. Cone, speed and age come from the float generator and don't disturb it.
    GetSharedRandom().Seed(SeedDrawing(c.drawn));
    EXPECT_EQ(Emit(*emitter), c.spawned);
    EXPECT_EQ(TakePointSounds(), std::vector<int>{c.sound});
  }
}

TEST_F(ParticleEmitters, ANegativeCountVarianceCountsByItsSizeAndSoundsStayInTheList)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 2, -3, [](CGenericParticleSystemAI& e) {
    e.SetChooseSoundByBurst(true);
    e.AddSound(kFirstBurstSound);
    e.AddSound(kFirstBurstSound + 1);
    e.AddSound(99); // past the bank: plays nothing
  });
  TakePointSounds();
  std::size_t most = 0;
  // The count runs from 2 - 3 = -1 to 2 + 3 = 5, and a negative count spawns nothing. One draw in
  // seven gives 5, so 200 bursts all but surely reach it.
  for (int i = 0; i < 200; ++i) {
    const std::size_t spawned = Emit(*emitter);
    most = std::max(most, spawned);
    for (const int sound : TakePointSounds()) {
      // A burst that picks the third sound leaves the list empty and skips this loop. Even a drawn
      // count of -1 must not choose an index outside the list.
      EXPECT_TRUE(sound == kFirstBurstSound || sound == kFirstBurstSound + 1) << sound;
    }
  }
  EXPECT_EQ(most, 5u);
}

TEST_F(ParticleEmitters, TwoInfosSpawnInOrderAndAnEmitterWithoutInfosWaits)
{
  CGenericParticleSystemAI* emitter =
      Attach(kSpark, 2, 0, [](CGenericParticleSystemAI& e) { e.AddParticleInfo(NewInfo(kBrick, 1, 0)); });
  emitter->SetCurrentFrequency(1.0f);
  emitter->SetBurstAccumulator(2.0f);
  // Two bursts of two sparks and one brick each make 6 particles.
  ASSERT_EQ(Emit(*emitter, 0.0f), 6u);
  std::vector<int> models;
  for (CEntityProjectile* particle : Layer().Particles()) {
    models.push_back(particle->GetModelIndex());
  }
  // The order shows that each burst goes through all the infos before the next begins, and does
  // not finish one info for both bursts first.
  EXPECT_EQ(models, (std::vector<int>{kSpark, kSpark, kBrick, kSpark, kSpark, kBrick}));
  m_owner->RemoveAndDeleteAI(emitter);

  // Built by hand because Attach always adds an info.
  auto* empty = new CGenericParticleSystemAI();
  empty->ResetProperties();
  empty->SetBurstFrequency(30.0f, 0.0f);
  empty->AddSound(kFirstBurstSound);
  m_owner->AddAI(empty);
  TakePointSounds();
  const float before = empty->GetBurstAccumulator();
  EXPECT_EQ(Emit(*empty) + Emit(*empty), 0u);
  // At 30 a second each step adds exactly 1, so two steps add 2. Without infos the accumulator
  // fills but is not spent, and no sound plays.
  EXPECT_FLOAT_EQ(empty->GetBurstAccumulator(), before + 2.0f);
  EXPECT_TRUE(TakePointSounds().empty());
}

TEST_F(ParticleEmitters, ParticlesLiveTheirAgeAndALifeOfZeroHasNoLimit)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) {
    e.GetAgeEnvelope().SetStartValue(0.5f);
    e.SetMaxBursts(1);
  });
  ASSERT_EQ(Emit(*emitter), 1u);
  CEntityProjectile* particle = Layer().Particles().back();
  EXPECT_EQ(particle->GetShotDuration(), 0.5f);
  EXPECT_EQ(particle->GetRemainingLife(), 0.5f);
  EXPECT_NE(particle->GetFlags() & LayerPartActive, 0u);
  EXPECT_NE(particle->GetFlags() & LayerPartVisible, 0u);
  // Collision is off unless the info asks for it with SetCollision.
  EXPECT_EQ(particle->GetFlags() & (LayerPartStationary | LayerPartCollideable | LayerPartTriesToCollide), 0u);
  int stepsLived = 0;
  // The limit of 100 ends the loop if the particle never expires; the check below then fails
  // instead of the test hanging.
  while ((particle->GetFlags() & LayerPartMarkedForDeletion) == 0 && stepsLived < 100) {
    particle->PreUpdate(kFrameStep);
    particle->Update(kFrameStep);
    ++stepsLived;
  }
  EXPECT_NEAR(stepsLived, 15, 1); // 0.5 s of 1/30 s steps, summed in floats
  m_owner->RemoveAndDeleteAI(emitter);

  // No age is set here, so the life keeps its reset value of zero.
  CGenericParticleSystemAI* ageless = Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) { e.SetMaxBursts(1); });
  ASSERT_EQ(Emit(*ageless), 1u);
  CEntityProjectile* lasting = Layer().Particles().back();
  for (int i = 0; i < 100; ++i) {
    lasting->PreUpdate(kFrameStep);
    lasting->Update(kFrameStep);
  }
  // 100 steps are more than 3 s, over six times the life of the particle above.
  EXPECT_EQ(lasting->GetFlags() & LayerPartMarkedForDeletion, 0u);
}

TEST_F(ParticleEmitters, ParticlesGetAClonedAIAndUseAsShotNamesTheRoot)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 2, 0, [](CGenericParticleSystemAI& e) {
    auto* swirl = new CSwirlParticleAI();
    swirl->ResetProperties();
    // This AI serves as a pattern: each particle must carry its own copy, which the pointer
    // comparison below confirms.
    e.GetParticleInfo(0)->SetAI(swirl);
    e.GetParticleInfo(0)->SetAnimation(true, true);
    e.GetParticleInfo(0)->SetCollision(true, true);
    e.SetUseParticleAsShot(true);
    auto* disk = new CDiskParticleStartPositionType();
    disk->ResetProperties();
    // The ratio is set on the disk but checked on the swirl, since the emitter hands the shape's
    // ratio on to the particle's AI.
    disk->SetYToXRatio(0.25f);
    e.SetStartShape(disk);
  });
  ASSERT_EQ(Emit(*emitter), 2u);
  const SVector3 origin = emitter->GetEmitterOrigin(m_owner, 0.0f);
  for (CEntityProjectile* particle : Layer().Particles()) {
    EXPECT_EQ(particle->GetCreatedBy(), m_owner);
    EXPECT_NE(particle->GetFlags() & LayerPartCollideable, 0u);
    EXPECT_NE(particle->GetFlags() & LayerPartTriesToCollide, 0u);
    ASSERT_EQ(particle->GetAICount(), 1u);
    auto* ai = dynamic_cast<CSwirlParticleAI*>(particle->GetAI(0));
    ASSERT_NE(ai, nullptr);
    EXPECT_NE(ai, emitter->GetParticleInfo(0)->GetAI());
    EXPECT_EQ(ai->GetCenter().x, origin.x);
    EXPECT_EQ(ai->GetCenter().y, origin.y);
    EXPECT_TRUE(ai->IsAnimated());
    EXPECT_TRUE(ai->ObeysSequenceFps());
    EXPECT_EQ(ai->GetYToXRatio(), 0.25f);
    // Attached and started: the swirl drew its turn.
    EXPECT_EQ(ai->GetCurrentAngularVelocity(), 1.0f);
  }
}

// --- The order of the draws ---

enum EReferenceShape { ReferenceDisk, ReferenceLine };

// What one particle should look like after spawning. The pending position is on the ground,
// already foreshortened, and the height is rounded to a whole number.
struct SExpectedParticle {
  float lifetime;
  SVector3 velocity;
  SFloatPair pending;
  int height;
};

// Nearly all values are non-zero and differ from each other, so a mixed-up setting or a missing
// term moves the particles. The frequency variance stays 0.
struct SEmitterSettings {
  float inner = 10.0f;
  float outer = 40.0f;
  float face = 30.0f;
  float trajectory = 20.0f;
  float speed = 120.0f;
  float speedVariance = 15.0f;
  float age = 2.0f;
  float ageVariance = 0.5f;
  float frequencyVariance = 0.0f;
  float inside = 6.0f;
  float outside = 4.0f;
  float yx = 0.5f;
  float lineLength = 9.0f;
};

// The emitter's formulas with the standard sine: turns the local vector
// as the emitter does.
SVector3 Orient(const SVector3& v, float face, float trajectory)
{
  // The minus sign makes a positive trajectory point upwards: for 90 degrees, (1, 0, 0) becomes
  // (0, 0, 1).
  const double t = trajectory * -0.017453292;
  const double f = face * 0.017453292;
  // The tilt by the trajectory comes first and the turn on the ground by the face second; swapping
  // them would give other directions. Local y is untouched by the tilt.
  const double x1 = std::cos(t) * v.x + std::sin(t) * v.z;
  const double z1 = std::cos(t) * v.z - std::sin(t) * v.x;
  return SVector3{static_cast<float>(std::cos(f) * x1 - std::sin(f) * v.y),
                  static_cast<float>(std::sin(f) * x1 + std::cos(f) * v.y), static_cast<float>(z1)};
}

// One particle as the reference draws it, in the emitter's order.
SExpectedParticle ReferenceParticle(CRandom& floats, CRandom& integers, const SEmitterSettings& s,
                                    EReferenceShape shape, const SVector3& origin)
{
  // The angle from the axis is the inner angle plus a draw from 0 to the outer one, here 10 to 50
  // degrees. Each draw has a statement of its own, because C++ leaves the order of operands within
  // one expression open and the order of draws is what this checks.
  const double angle = (s.inner + floats.RandomFloat(0.0f, s.outer)) * 0.017453292f;
  const float speed = s.speed + floats.RandomFloat(-s.speedVariance, s.speedVariance);
  const float lifetime = s.age + floats.RandomFloat(-s.ageVariance, s.ageVariance);
  const double roll = floats.RandomFloat(-3.1415927f, 3.1415927f);
  // A vector of length 1, so scaling it by the speed later gives exactly that speed.
  const SVector3 direction{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle) * std::sin(roll)),
                           static_cast<float>(-std::sin(angle) * std::cos(roll))};
  SVector3 offset;
  if (shape == ReferenceDisk) {
    // Two float draws, first the angle and then the radius, here from 6 to 10. The disk stands
    // across the axis (x is 0), and the ratio of 0.5 squeezes its y to half.
    const double around = floats.RandomFloat(0.0f, 6.2831855f);
    const float radius = floats.RandomFloat(s.inside, s.inside + s.outside);
    offset = SVector3{0.0f, static_cast<float>(std::cos(around) * radius * s.yx),
                      static_cast<float>(-std::sin(around) * radius)};
  } else {
    // The line takes its single draw from the integer generator, unlike the disk. Its draws
    // therefore fall between those for the particle counts. The offset lies between -9 and 9.
    offset = SVector3{0.0f, 0.0f, s.lineLength * integers.RandomFloat(-1.0f, 1.0f)};
  }
  SVector3 velocity = Orient(direction, s.face, s.trajectory);
  ScaleVector3(velocity, speed);
  SVector3 start = Orient(offset, s.face, s.trajectory);
  AddVector3(start, origin);
  // Only the distance from the origin in y is foreshortened, not the origin itself, and x stays as
  // it is.
  return SExpectedParticle{lifetime, velocity, SFloatPair{start.x, origin.y + (start.y - origin.y) * 0.71276593f},
                           static_cast<int>(std::lrint(start.z))};
}

class ParticleDrawOrder : public ParticleEmitters
{
public:
  CGenericParticleSystemAI* AttachReferenceEmitter(const SEmitterSettings& s, EReferenceShape shape)
  {
    return Attach(kSpark, 3, 2, [&](CGenericParticleSystemAI& e) {
      e.GetInnerConeEnvelope().SetStartValue(s.inner);
      e.GetOuterConeEnvelope().SetStartValue(s.outer);
      e.GetFaceEnvelope().SetStartValue(s.face);
      e.GetTrajectoryEnvelope().SetStartValue(s.trajectory);
      e.GetSpeedEnvelope().SetStartValue(s.speed);
      e.SetSpeedVariance(s.speedVariance);
      e.GetAgeEnvelope().SetStartValue(s.age);
      e.SetAgeVariance(s.ageVariance);
      e.SetBurstFrequency(0.0f, s.frequencyVariance);
      // Non-zero offsets move the emitter away from the owner's centre, so the origin takes part
      // in the comparison as well.
      e.SetOffsets(5, -3, 7);
      e.AddParticleInfo(NewInfo(kBrick, 1, 1));
      e.AddSound(kFirstBurstSound);
      e.AddSound(kFirstBurstSound + 1);
      e.AddSound(kFirstBurstSound + 2);
      if (shape == ReferenceDisk) {
        auto* disk = new CDiskParticleStartPositionType();
        disk->ResetProperties();
        disk->GetInsideRadiusEnvelope().SetStartValue(s.inside);
        disk->GetOutsideRadiusEnvelope().SetStartValue(s.outside);
        disk->SetYToXRatio(s.yx);
        e.SetStartShape(disk);
      } else {
        auto* line = new CLineParticleStartPositionType();
        line->ResetProperties();
        line->GetCenterLengthEnvelope().SetStartValue(s.lineLength);
        e.SetStartShape(line);
      }
    });
  }
};

TEST_F(ParticleDrawOrder, SpawnedParticlesMatchTheReferenceAcrossBothGenerators)
{
  const SEmitterSettings settings;
  for (const EReferenceShape shape : {ReferenceDisk, ReferenceLine}) {
    SCOPED_TRACE(shape == ReferenceDisk ? "disk" : "line");
    CGenericParticleSystemAI* emitter = AttachReferenceEmitter(settings, shape);
    TakePointSounds();
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      // Copies taken before the step: the reference draws from them without moving the shared
      // generators, and the emitter then starts from the same state.
      CRandom floats;
      CRandom integers;
      floats.CopyFrom(GetSharedFloatRandom());
      integers.CopyFrom(GetSharedRandom());
      const SVector3 origin = emitter->GetEmitterOrigin(m_owner, settings.face);
      // The step's own draws, in order: the frequency at a rate of 0, then
      // per info its count and its particles, then the next frequency and
      // the sound.
      floats.RandomFloat(-settings.frequencyVariance, settings.frequencyVariance);
      std::vector<SExpectedParticle> expected;
      const int counts[][2] = {{3, 2}, {1, 1}};
      for (const auto& info : counts) {
        // The second info may draw 1 - 1 = 0 particles; the lower bound of 0 mirrors the emitter,
        // where a negative count spawns nothing.
        const int count = std::max(0, info[0] + integers.RandomRange(-info[1], info[1]));
        for (int i = 0; i < count; ++i) {
          expected.push_back(ReferenceParticle(floats, integers, settings, shape, origin));
        }
      }
      floats.RandomFloat(-settings.frequencyVariance, settings.frequencyVariance);
      const int sound = kFirstBurstSound + integers.RandomRange(0, 2);

      const std::size_t before = Layer().Particles().size();
      // Fatal, because the loop below indexes the new particles by the expected count.
      ASSERT_EQ(Emit(*emitter), expected.size());
      std::vector<CEntityProjectile*> particles = Layer().Particles();
      for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const CEntityProjectile& particle = *particles[before + i];
        const SExpectedParticle& e = expected[i];
        // Lifetimes must match to the last bit, as they are only a sum of drawn floats. Positions
        // and velocities get a tolerance because the reference uses the standard sine.
        EXPECT_EQ(particle.GetShotDuration(), e.lifetime);
        EXPECT_EQ(particle.GetRemainingLife(), e.lifetime);
        EXPECT_NEAR(particle.GetX(), e.pending.x, 0.05f);
        EXPECT_NEAR(particle.GetY(), e.pending.y, 0.05f);
        EXPECT_NEAR(particle.GetHeightInt(), e.height, 1);
        const SMotionVector& v = *const_cast<CEntityProjectile&>(particle).GetVelocityRecord();
        // 0.003 * 120 * 1.2 = 0.432 units a second; the factor 1.2 covers the highest speed, 120 +
        // 15 = 135.
        const float tolerance = 0.003f * settings.speed * 1.2f;
        EXPECT_NEAR(v.x, e.velocity.x, tolerance);
        EXPECT_NEAR(v.y, e.velocity.y, tolerance);
        EXPECT_NEAR(v.z, e.velocity.z, tolerance);
      }
      EXPECT_EQ(TakePointSounds(), std::vector<int>{sound});
      // Both generators stand where the reference left them.
      EXPECT_EQ(GetSharedFloatRandom().Next(), floats.Next());
      EXPECT_EQ(GetSharedRandom().Next(), integers.Next());
    }
    m_owner->RemoveAndDeleteAI(emitter);
  }
}

} // namespace

namespace
{

// Counts the anti-aliased lines drawn, by colour (red, green, blue).
class CColourLineCountingFrame : public CRecordingFrame
{
public:
  void DrawLineAntialiased(float, float, float, float, const CColor* colour) override
  {
    // A colour seen for the first time starts at 0, since operator[] creates the entry.
    ++lines[{colour->GetRed(), colour->GetGreen(), colour->GetBlue()}];
  }
  std::map<std::tuple<int, int, int>, int> lines;
};

TEST_F(ParticleEmitters, DebugDrawingShowsTheConesTheOriginAndTheShape)
{
  CGenericParticleSystemAI* emitter = Attach(kSpark, 1, 0, [](CGenericParticleSystemAI& e) {
    e.GetInnerConeEnvelope().SetStartValue(10.0f);
    e.GetOuterConeEnvelope().SetStartValue(20.0f);
    e.SetOffsets(0, 0, 6);
    auto* disk = new CDiskParticleStartPositionType();
    disk->ResetProperties();
    disk->GetInsideRadiusEnvelope().SetStartValue(4.0f);
    disk->GetOutsideRadiusEnvelope().SetStartValue(3.0f);
    e.SetStartShape(disk);
  });
  CColourLineCountingFrame frame;
  emitter->DrawDebug(m_owner, &frame);
  // Each cone: its axis, a ring of 12 segments and two edges; the green axis
  // of the emitter besides.
  EXPECT_EQ((frame.lines[{0, 128, 0}]), 15);
  // One more than the 1 + 12 + 2 = 15 lines of a cone, because the emitter's own axis has the same
  // green. The extra parentheses keep the macro from splitting its argument at the commas inside
  // the braces.
  EXPECT_EQ((frame.lines[{0, 255, 0}]), 16);
  EXPECT_EQ((frame.lines[{255, 0, 0}]), 2);
  EXPECT_EQ((frame.lines[{255, 255, 0}]), 3);
  EXPECT_EQ((frame.lines[{255, 128, 255}]), 12);
  EXPECT_EQ((frame.lines[{128, 64, 128}]), 12);
  // Without a frame nothing is drawn, and nothing fails.
  emitter->DrawDebug(m_owner, nullptr);
}

} // namespace
