// Particle infos and start shapes: the offsets each shape gives over many
// seeded draws, the old keys of the text form, the forms of an emitter with
// every shape, and the converters that are registered but never run.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/ParticleTestSupport.h"

#include "ai/particles/CylinderParticleStartPositionType.h"
#include "ai/particles/GenericParticleSystemAI.h"
#include "ai/particles/GravityParticleAI.h"
#include "ai/particles/LineParticleStartPositionType.h"
#include "ai/particles/ParticleInfo.h"
#include "ai/particles/PointParticleStartPositionType.h"
#include "ai/particles/SphereParticleStartPositionType.h"
#include "ai/particles/StartPositionTypeConverter.h"
#include "core/ClassConverter.h"
#include "core/FastMath.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{

// There must be enough draws for the extremes to come within 1% of a band's edge and for shares of
// the draws to mean something. The seeds are fixed, so the same draws come on each run.
constexpr int kDraws = 2000;
constexpr float kLengthTolerance = 1e-4f;

float Length(const SVector3& v)
{
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The reset gives the shape its defaults, and some cases build on them, such as the line whose
// length is 0 without being set.
template <class Shape> std::unique_ptr<Shape> NewShape()
{
  auto shape = std::make_unique<Shape>();
  shape->ResetProperties();
  return shape;
}

// The second value is a width added to the first, not an outer radius: 10 and 5 give lengths from
// 10 to 15. Cylinders and spheres are disks as well and can be passed here.
void SetRadii(CDiskParticleStartPositionType& disk, float inside, float outside)
{
  disk.GetInsideRadiusEnvelope().SetStartValue(inside);
  disk.GetOutsideRadiusEnvelope().SetStartValue(outside);
}

// Every offset of kDraws seeded draws along the direction.
void ForEachOffset(CParticleStartPositionType& shape, const SVector3& direction,
                   const std::function<void(const SVector3&)>& check)
{
  // These tests have no fixture to prepare the sine tables, so they are filled here, before the
  // first offset is drawn.
  InitMathTables();
  // Both generators are seeded because the shapes do not share one: the disk draws from the float
  // generator and the line from the other. The results then don't depend on which tests ran
  // before.
  GetSharedFloatRandom().Seed(4711);
  GetSharedRandom().Seed(815);
  for (int i = 0; i < kDraws; ++i) {
    SVector3 offset;
    shape.GetStartOffset(offset, direction);
    check(offset);
  }
}

// This direction has no part across the axis, so a ring lies wholly in the y-z plane and a cone
// angle finds no side to take.
const SVector3 kAlongAxis{1.0f, 0.0f, 0.0f};

TEST(ParticleStartShapes, DiskRadiiBoundTheLengths)
{
  struct SCase {
    float inside;
    float outside;
    float shortest;
    float longest; // exclusive unless equal to the shortest
  };
  // The rows are a ring without width, a ring from 10 to 15 and a full disk from 0 to 3.
  const SCase cases[] = {{10.0f, 0.0f, 10.0f, 10.0f}, {10.0f, 5.0f, 10.0f, 15.0f}, {0.0f, 3.0f, 0.0f, 3.0f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inside << " + " << c.outside);
    auto disk = NewShape<CDiskParticleStartPositionType>();
    SetRadii(*disk, c.inside, c.outside);
    float shortest = 1e9f;
    float longest = 0.0f;
    ForEachOffset(*disk, kAlongAxis, [&](const SVector3& offset) {
      // The comparison is exact: a disk never moves a particle along the axis, not even by a
      // rounding error.
      EXPECT_EQ(offset.x, 0.0f);
      shortest = std::min(shortest, Length(offset));
      longest = std::max(longest, Length(offset));
    });
    // The draws only come near the inner edge, so the tolerance grows by 1% of the width: 0.05 for
    // a width of 5, and next to nothing for a bare ring.
    EXPECT_NEAR(shortest, c.shortest, kLengthTolerance + (c.outside * 0.01f));
    if (c.outside == 0.0f) {
      EXPECT_NEAR(longest, c.longest, kLengthTolerance);
    } else {
      // The random width never reaches its upper end, so the longest length is strictly below the
      // limit. The next check makes sure it gets close: above 14.95 for the ring from 10 to 15.
      EXPECT_LT(longest, c.longest);
      EXPECT_GT(longest, c.longest - c.outside * 0.01f);
    }
  }
}

TEST(ParticleStartShapes, YxRatioHalvesTheRingAcrossTheAxisOnly)
{
  auto disk = NewShape<CDiskParticleStartPositionType>();
  SetRadii(*disk, 10.0f, 0.0f);
  disk->SetYToXRatio(0.5f);
  EXPECT_EQ(disk->GetYToXRatio(), 0.5f);
  float widest = 0.0f;
  float highest = 0.0f;
  ForEachOffset(*disk, kAlongAxis, [&](const SVector3& offset) {
    widest = std::max(widest, std::fabs(offset.y));
    highest = std::max(highest, std::fabs(offset.z));
    // A point of the ellipse of half-axes 5 across and 10 up.
    EXPECT_NEAR((offset.y / 5.0f) * (offset.y / 5.0f) + (offset.z / 10.0f) * (offset.z / 10.0f), 1.0f, 1e-3f);
  });
  EXPECT_NEAR(widest, 5.0f, 0.01f);
  EXPECT_NEAR(highest, 10.0f, 0.01f);
  // With the cone angle a particle starts on its own side.
  disk->SetUseConeAngle(true);
  SVector3 offset;
  // The part of the direction across the axis is (0.8, 0), which scales to the unit side (1, 0).
  // Times the radius of 10 and the ratio of 0.5 this gives y = 5. The 0.6 along the axis has no
  // effect.
  disk->GetStartOffset(offset, SVector3{0.6f, 0.8f, 0.0f});
  EXPECT_FLOAT_EQ(offset.y, 5.0f);
  EXPECT_EQ(offset.z, 0.0f);
  // Here the side is (0, -1), and the ratio does not touch z, so the full radius of 10 remains.
  disk->GetStartOffset(offset, SVector3{0.6f, 0.0f, -0.8f});
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_FLOAT_EQ(offset.z, -10.0f);
}

TEST(ParticleStartShapes, EdgeCases)
{
  // Each case builds its own shapes; what they have in common are the two shared generators and
  // the sine tables.
  struct SCase {
    const char* name;
    std::function<void()> run;
  };
  const SCase cases[] = {
      {"a disk using the cone angle along the axis falls back to a random angle",
       [] {
         auto disk = NewShape<CDiskParticleStartPositionType>();
         SetRadii(*disk, 10.0f, 0.0f);
         // The angle would come from the direction's part across the axis, which is zero here, so
         // there is nothing to scale to a unit side.
         disk->SetUseConeAngle(true);
         std::set<float> sides;
         ForEachOffset(*disk, kAlongAxis, [&](const SVector3& offset) {
           EXPECT_NEAR(Length(offset), 10.0f, kLengthTolerance);
           sides.insert(offset.y);
         });
         // A fixed fallback angle would give a single y. More than a hundred different ones show
         // that the angle is really drawn.
         EXPECT_GT(sides.size(), 100u);
       }},
      {"a line with Center Length 0 gives the zero offset",
       [] {
         auto line = NewShape<CLineParticleStartPositionType>();
         ForEachOffset(*line, kAlongAxis, [](const SVector3& offset) { EXPECT_EQ(Length(offset), 0.0f); });
       }},
      {"a line of 6 stays on the vertical segment and draws from the shared generator",
       [] {
         auto line = NewShape<CLineParticleStartPositionType>();
         line->GetCenterLengthEnvelope().SetStartValue(6.0f);
         // Both generators are seeded, so that the count checked below starts at 0 for the one the
         // line must leave alone.
         GetSharedRandom().Seed(3);
         GetSharedFloatRandom().Seed(3);
         CRandom expected;
         expected.CopyFrom(GetSharedRandom());
         SVector3 offset;
         line->GetStartOffset(offset, kAlongAxis);
         // The length counts from the centre to either end: 6 gives a segment from -6 to 6. The
         // copy taken before the call foretells the one draw used, so the comparison can be exact.
         EXPECT_EQ(offset.z, 6.0f * expected.RandomFloat(-1.0f, 1.0f));
         EXPECT_EQ(GetSharedFloatRandom().GetDraws(), 0u);
         // This has to follow the check of the draw count, because ForEachOffset seeds both
         // generators again.
         ForEachOffset(*line, kAlongAxis, [](const SVector3& offset) {
           EXPECT_EQ(offset.x, 0.0f);
           EXPECT_EQ(offset.y, 0.0f);
           EXPECT_LE(std::fabs(offset.z), 6.0f);
         });
       }},
      {"a cylinder of height 0 gives the disk's offsets",
       [] {
         auto cylinder = NewShape<CCylinderParticleStartPositionType>();
         auto disk = NewShape<CDiskParticleStartPositionType>();
         SetRadii(*cylinder, 4.0f, 2.0f);
         SetRadii(*disk, 4.0f, 2.0f);
         for (int i = 0; i < 50; ++i) {
           CRandom saved;
           saved.CopyFrom(GetSharedFloatRandom());
           SVector3 fromDisk;
           disk->GetStartOffset(fromDisk, kAlongAxis);
           // Going back to the saved state lets the cylinder use the very numbers the disk has
           // used. If the cylinder drew its height from this generator ahead of the ring's
           // numbers, y and z would no longer match.
           GetSharedFloatRandom().CopyFrom(saved);
           SVector3 fromCylinder;
           cylinder->GetStartOffset(fromCylinder, kAlongAxis);
           EXPECT_EQ(fromCylinder.x, 0.0f);
           EXPECT_EQ(fromCylinder.y, fromDisk.y);
           EXPECT_EQ(fromCylinder.z, fromDisk.z);
         }
       }},
      {"a cylinder of height 8 extrudes the ring forward",
       [] {
         auto cylinder = NewShape<CCylinderParticleStartPositionType>();
         SetRadii(*cylinder, 4.0f, 0.0f);
         cylinder->GetHeightEnvelope().SetStartValue(8.0f);
         ForEachOffset(*cylinder, kAlongAxis, [](const SVector3& offset) {
           // The ring is pushed forward only, from its own plane at 0 up to but not including 8;
           // it is not centred on the emitter. The distance from the axis stays 4 throughout.
           EXPECT_GE(offset.x, 0.0f);
           EXPECT_LT(offset.x, 8.0f);
           EXPECT_NEAR(std::hypot(offset.y, offset.z), 4.0f, kLengthTolerance);
         });
       }},
      {"a sphere using the cone angle with no radius gives the zero offset",
       [] {
         auto sphere = NewShape<CSphereParticleStartPositionType>();
         sphere->SetUseConeAngle(true);
         // The direction has length 1, so the zero offset must come from the radius of 0.
         ForEachOffset(*sphere, SVector3{0.0f, 0.6f, 0.8f},
                       [](const SVector3& offset) { EXPECT_EQ(Length(offset), 0.0f); });
       }},
      {"a sphere of radius 7 puts every offset on the shell",
       [] {
         auto sphere = NewShape<CSphereParticleStartPositionType>();
         SetRadii(*sphere, 7.0f, 0.0f);
         int ahead = 0;
         ForEachOffset(*sphere, kAlongAxis, [&](const SVector3& offset) {
           EXPECT_NEAR(Length(offset), 7.0f, kLengthTolerance);
           ahead += offset.x > 0.0f ? 1 : 0;
         });
         // Unlike a disk, a sphere puts particles ahead of the emitter as well as behind it. About
         // half should lie ahead; the bounds are 666 and 1333 of the 2000 draws.
         EXPECT_GT(ahead, kDraws / 3);
         EXPECT_LT(ahead, kDraws * 2 / 3);
       }},
      {"the point's and the line's y-to-x ratio is 1.0",
       [] {
         EXPECT_EQ(NewShape<CPointParticleStartPositionType>()->GetYToXRatio(), 1.0f);
         EXPECT_EQ(NewShape<CLineParticleStartPositionType>()->GetYToXRatio(), 1.0f);
         // The offset starts out nonzero so that the point shape has to write the zeros itself.
         SVector3 offset{1.0f, 2.0f, 3.0f};
         NewShape<CPointParticleStartPositionType>()->GetStartOffset(offset, kAlongAxis);
         EXPECT_EQ(Length(offset), 0.0f);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

TEST(ParticleStartShapes, EnvelopesAdvanceAndResetWithTheShape)
{
  auto cylinder = NewShape<CCylinderParticleStartPositionType>();
  for (CEnvelope* envelope :
       std::initializer_list<CEnvelope*>{&cylinder->GetInsideRadiusEnvelope(), &cylinder->GetOutsideRadiusEnvelope(),
                                         &cylinder->GetHeightEnvelope()}) {
    envelope->SetStartValue(1.0f);
    envelope->SetEndValue(5.0f);
    // One second at speed 2 takes the value from 1 to 3, well short of the end at 5, so the check
    // sees the speed and not the limit.
    envelope->SetSpeed(2.0f);
  }
  // The reset moves the current values to the start values just set. The second reset below must
  // do so again after the envelopes have run.
  cylinder->Reset(nullptr);
  cylinder->Advance(1.0f);
  EXPECT_EQ(cylinder->GetInsideRadius(), 3.0f);
  EXPECT_EQ(cylinder->GetOutsideRadius(), 3.0f);
  EXPECT_EQ(cylinder->GetHeight(), 3.0f);
  cylinder->Reset(nullptr);
  EXPECT_EQ(cylinder->GetHeight(), 1.0f);
}

TEST(ParticleStartShapes, OldKeysLoadIntoTheEnvelopesStartValues)
{
  auto disk = NewShape<CDiskParticleStartPositionType>();
  // The second key is in lower case, as keys are matched whatever their case. The old outer radius
  // is stored unchanged as the width beyond the inner one: 4 stays 4 and is not reduced by 3.5.
  ObjectFromText(disk.get(), "CDiskParticleStartPositionType\r\n{\r\n\tInner Radius=3.5\r\n\touter radius=4\r\n}\r\n");
  EXPECT_EQ(disk->GetInsideRadiusEnvelope().GetStartValue(), 3.5f);
  EXPECT_EQ(disk->GetOutsideRadiusEnvelope().GetStartValue(), 4.0f);

  auto sphere = NewShape<CSphereParticleStartPositionType>();
  ObjectFromText(sphere.get(), "CSphereParticleStartPositionType\r\n{\r\n\tOuter Radius=9\r\n}\r\n");
  EXPECT_EQ(sphere->GetOutsideRadiusEnvelope().GetStartValue(), 9.0f);

  auto cylinder = NewShape<CCylinderParticleStartPositionType>();
  ObjectFromText(cylinder.get(),
                 "CCylinderParticleStartPositionType\r\n{\r\n\tCylinder Height=12\r\n\tInner Radius=2\r\n}\r\n");
  EXPECT_EQ(cylinder->GetHeightEnvelope().GetStartValue(), 12.0f);
  EXPECT_EQ(cylinder->GetInsideRadiusEnvelope().GetStartValue(), 2.0f);

  auto line = NewShape<CLineParticleStartPositionType>();
  // An unknown key is passed over and does not spoil the value read before it.
  ObjectFromText(line.get(),
                 "CLineParticleStartPositionType\r\n{\r\n\tLength From Center=5\r\n\tNo Such Key=1\r\n}\r\n");
  EXPECT_EQ(line->GetCenterLengthEnvelope().GetStartValue(), 5.0f);
}

TEST(ParticleStartShapes, EmitterOldKeysLoadIntoTheEnvelopesStartValues)
{
  CGenericParticleSystemAI emitter;
  emitter.ResetProperties();
  // The old cone angle becomes the outer cone and its spread the inner one. The three variances
  // land in plain numbers, not envelopes, and one key is in capitals to show again that case does
  // not matter.
  ObjectFromText(&emitter, "CGenericParticleSystemAI\r\n{\r\n"
                           "\tCone Angle=30\r\n\tCone Angle Spread=10\r\n\tFacing Angle=45\r\n"
                           "\tTrajectory=20\r\n\tParticle Speed=150\r\n\tParticle Age=2.5\r\n"
                           "\tParticle Speed Variance=12\r\n\tPARTICLE AGE VARIANCE=0.25\r\n"
                           "\tPlus or Minus=3\r\n}\r\n");
  EXPECT_EQ(emitter.GetOuterConeEnvelope().GetStartValue(), 30.0f);
  EXPECT_EQ(emitter.GetInnerConeEnvelope().GetStartValue(), 10.0f);
  EXPECT_EQ(emitter.GetFaceEnvelope().GetStartValue(), 45.0f);
  EXPECT_EQ(emitter.GetTrajectoryEnvelope().GetStartValue(), 20.0f);
  EXPECT_EQ(emitter.GetSpeedEnvelope().GetStartValue(), 150.0f);
  EXPECT_EQ(emitter.GetAgeEnvelope().GetStartValue(), 2.5f);
  EXPECT_EQ(emitter.GetSpeedVariance(), 12.0f);
  EXPECT_EQ(emitter.GetAgeVariance(), 0.25f);
  EXPECT_EQ(emitter.GetBurstFrequencyVariance(), 3.0f);
  // The reset gave it its default point shape.
  EXPECT_NE(dynamic_cast<CPointParticleStartPositionType*>(emitter.GetStartShape()), nullptr);
}

// An emitter holding the shape, an info with a gravity AI, sounds and
// running envelopes.
std::unique_ptr<CGenericParticleSystemAI> EmitterWithShape(CParticleStartPositionType* shape)
{
  auto emitter = std::make_unique<CGenericParticleSystemAI>();
  emitter->ResetProperties();
  // The shape replaces the point shape that the reset gave. It now belongs to the emitter, so the
  // caller must not delete it and may read it only while the emitter lives.
  emitter->SetStartShape(shape);
  emitter->SetBurstFrequency(4.5f, 0.5f);
  emitter->SetOffsets(3, -4, 12);
  emitter->SetMaxBursts(7);
  emitter->SetChooseSoundByBurst(true);
  emitter->GetFaceEnvelope().SetStartValue(30.0f);
  emitter->GetSpeedEnvelope().SetEndValue(90.0f);
  emitter->GetSpeedEnvelope().SetSpeed(10.0f);
  // The reset must come before the advance, since it would throw the progress away. Half a second
  // at speed 10 then moves the value by up to 5 towards 90, so the envelope is stored in the
  // middle of its run.
  emitter->GetSpeedEnvelope().Reset();
  emitter->GetSpeedEnvelope().Advance(0.5f);
  auto* info = new CParticleInfo();
  info->ResetProperties();
  info->SetModelIndex(ParticleTest::kSpark);
  info->SetNumParticles(3, 2);
  info->SetCollision(true, false);
  auto* ai = new CGravityParticleAI();
  ai->ResetProperties();
  // The info takes over the AI as its template, just as the emitter takes over the info below.
  info->SetAI(ai);
  emitter->AddParticleInfo(info);
  emitter->AddSound(ParticleTest::kFirstBurstSound);
  emitter->AddSound(ParticleTest::kBounceSound);
  return emitter;
}

using ParticleStartShapeForms = ParticleTest::ParticleScene;

TEST_F(ParticleStartShapeForms, AnEmitterWithEveryShapeRoundTripsByteIdentical)
{
  const std::function<CParticleStartPositionType*()> makers[] = {
      [] { return new CPointParticleStartPositionType(); },  [] { return new CDiskParticleStartPositionType(); },
      [] { return new CLineParticleStartPositionType(); },   [] { return new CCylinderParticleStartPositionType(); },
      [] { return new CSphereParticleStartPositionType(); },
  };
  for (const auto& make : makers) {
    CParticleStartPositionType* shape = make();
    shape->ResetProperties();
    SCOPED_TRACE(shape->GetClassInfo()->GetClassName());
    // The cast also succeeds for the cylinder and the sphere, which are disks too, so three of the
    // five shapes get these settings. The cylinder's height is added on top of them.
    if (auto* disk = dynamic_cast<CDiskParticleStartPositionType*>(shape)) {
      SetRadii(*disk, 2.5f, 6.0f);
      disk->SetYToXRatio(0.75f);
      disk->SetUseConeAngle(true);
    }
    if (auto* cylinder = dynamic_cast<CCylinderParticleStartPositionType*>(shape)) {
      cylinder->GetHeightEnvelope().SetStartValue(11.0f);
    }
    if (auto* line = dynamic_cast<CLineParticleStartPositionType*>(shape)) {
      line->GetCenterLengthEnvelope().SetStartValue(7.0f);
    }
    auto written = EmitterWithShape(shape);
    const std::string text = ObjectToText(written.get());
    EXPECT_NE(text.find(shape->GetClassInfo()->GetClassName()), std::string::npos) << text;
    CGenericParticleSystemAI fromText;
    // The emitter read into starts with its default point shape, which loading must replace with
    // one of the class named in the text.
    fromText.ResetProperties();
    ObjectFromText(&fromText, text);
    ASSERT_NE(fromText.GetStartShape(), nullptr);
    // Each class has a single info object, so comparing the pointers compares the classes.
    EXPECT_EQ(fromText.GetStartShape()->GetClassInfo(), shape->GetClassInfo());
    EXPECT_EQ(ObjectToText(&fromText), text);

    const std::string bytes = ObjectToBinary(written.get());
    CGenericParticleSystemAI fromBinary;
    fromBinary.ResetProperties();
    ASSERT_TRUE(ObjectFromBinary(&fromBinary, bytes));
    EXPECT_EQ(ObjectToBinary(&fromBinary), bytes);
    // Comparing the bytes alone would miss a setting that the binary form neither writes nor
    // reads. The text of the emitter read from binary would then differ from the first text.
    EXPECT_EQ(ObjectToText(&fromBinary), text);
  }
}

TEST(ParticleStartShapes, TwentyConvertersAreRegisteredAndNoneRuns)
{
  // Five shapes give 5 * 4 = 20 ordered pairs of different classes, one converter for each
  // direction.
  ASSERT_EQ(StartPositionTypeConverter::GetRegisteredCount(), 20);
  std::set<std::pair<const CClassInfo*, const CClassInfo*>> pairs;
  for (int i = 0; i < 20; ++i) {
    const StartPositionTypeConverter* converter = StartPositionTypeConverter::GetRegistered(i);
    EXPECT_NE(converter->GetSourceClass(), converter->GetTargetClass());
    pairs.insert({converter->GetSourceClass(), converter->GetTargetClass()});
  }
  // The set drops duplicates, so a size of 20 means that no pair is registered twice.
  EXPECT_EQ(pairs.size(), 20u);
  int listed = 0;
  for (CClassConverter* converter = CClassConverter::GetFirst(); converter != nullptr;
       converter = converter->GetNext()) {
    // The list holds converters of the base class, so the cast picks out those for start shapes
    // and leaves any others uncounted.
    listed += dynamic_cast<StartPositionTypeConverter*>(converter) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(listed, 20);

  // Loading never converts: a disk read into an emitter stays a disk.
  CGenericParticleSystemAI emitter;
  emitter.ResetProperties();
  ObjectFromText(&emitter, "CGenericParticleSystemAI\r\n{\r\n\tStart Point Type=CDiskParticleStartPositionType\r\n"
                           "\t{\r\n\t\tYX Ratio=0.5\r\n\t}\r\n}\r\n");
  ASSERT_NE(emitter.GetStartShape(), nullptr);
  EXPECT_EQ(emitter.GetStartShape()->GetClassInfo(), CDiskParticleStartPositionType::GetStaticClassInfo());
  EXPECT_EQ(emitter.GetStartShape()->GetYToXRatio(), 0.5f);

  // What a tool would get: a disk to a cylinder keeps the disk's settings.
  const StartPositionTypeConverter* diskToCylinder = nullptr;
  for (int i = 0; i < 20; ++i) {
    const StartPositionTypeConverter* converter = StartPositionTypeConverter::GetRegistered(i);
    if (converter->GetSourceClass() == CDiskParticleStartPositionType::GetStaticClassInfo() &&
        converter->GetTargetClass() == CCylinderParticleStartPositionType::GetStaticClassInfo()) {
      diskToCylinder = converter;
    }
  }
  ASSERT_NE(diskToCylinder, nullptr);
  CClassInfo* result = nullptr;
  // Test only says whether the converter fits: it returns the converter's name and writes the
  // target class, and makes no object. For a line, which is no disk, it returns null.
  EXPECT_STREQ(diskToCylinder->Test(emitter.GetStartShape(), &result), "Disk to Cylinder");
  EXPECT_EQ(result, CCylinderParticleStartPositionType::GetStaticClassInfo());
  auto line = NewShape<CLineParticleStartPositionType>();
  EXPECT_EQ(diskToCylinder->Test(line.get(), &result), nullptr);
  // The result is a new object that the caller must delete. The source disk stays with the
  // emitter, which is why only the result goes into a unique_ptr.
  std::unique_ptr<CPersistentObject> converted(diskToCylinder->Convert(emitter.GetStartShape()));
  auto* cylinder = dynamic_cast<CCylinderParticleStartPositionType*>(converted.get());
  ASSERT_NE(cylinder, nullptr);
  EXPECT_EQ(cylinder->GetYToXRatio(), 0.5f);
}

TEST(ParticleInfos, DefaultsAndResetDropTheTemplate)
{
  CParticleInfo info;
  info.ResetProperties();
  EXPECT_EQ(info.GetModelIndex(), 0);
  EXPECT_EQ(info.GetAI(), nullptr);
  EXPECT_EQ(info.GetNumParticles(), 1);
  EXPECT_EQ(info.GetNumParticlesVariance(), 0);
  // The AI and model 2 both differ from the defaults, so the second reset has something to clear.
  // The info owns the AI, and the test keeps no pointer to it.
  info.SetAI(new CGravityParticleAI());
  info.SetModelIndex(2);
  info.ResetProperties();
  EXPECT_EQ(info.GetAI(), nullptr);
  EXPECT_EQ(info.GetModelIndex(), 0);
  // The two collision flags have separate keys: one for a particle that looks for collisions
  // itself, the other for one that can be collided with.
  ObjectFromText(&info, "CParticleInfo\r\n{\r\n\tParticle Collides=1\r\n\tCollidable=1\r\n}\r\n");
  EXPECT_TRUE(info.TriesToCollide());
  EXPECT_TRUE(info.IsCollidable());
}

} // namespace
