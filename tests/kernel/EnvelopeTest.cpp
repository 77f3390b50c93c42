/*
 * Tests of an envelope, a value that moves from a start towards an end by speed times elapsed time
 * and then stops, starts again or turns back. The motion tests go through Prepare, which sets the
 * fields and resets, and AdvanceSteps, which collects the value after each step. A second group
 * checks what the class registry holds for the envelope classes: versions, property order,
 * defaults, units and ranges. The last group writes envelopes as text or binary, reads them into
 * fresh objects and compares the running state as well as the settings.
 */
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "kernel/Envelope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// An owner that embeds an envelope as the layer record does its shake.
class CTestShakeOwner : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestShakeOwner)
public:
  CLengthEnvelope m_shake;
};

IMPLEMENT_PERSISTENT(CTestShakeOwner, 1.0f, CPersistentObject)

void CTestShakeOwner::DeclareProperties(CPropertyBuilder<CTestShakeOwner>& p)
{
  // The envelope is a property of its owner, so its fields travel inside the owner's own text and
  // binary forms.
  p.LinkedEmbedded("Pixels To Shake", &CTestShakeOwner::m_shake, "Start Value");
}

namespace
{
// Sets the envelope up and starts its outbound leg.
void Prepare(CEnvelope& envelope, float start, float end, float speed, int32_t ending)
{
  envelope.SetStartValue(start);
  envelope.SetEndValue(end);
  envelope.SetSpeed(speed);
  envelope.SetEndingBehavior(ending);
  // Reset has to come after the setters: it takes the current value from the start value and the
  // direction from start and end, so an earlier reset would leave both on the old settings.
  envelope.Reset();
}

// Holds the value after each step, not the one before the first: a run from 0 at speed 4 with dt 1
// begins with 4.
std::vector<float> AdvanceSteps(CEnvelope& envelope, float dt, int steps)
{
  std::vector<float> values;
  for (int i = 0; i < steps; ++i) {
    envelope.Advance(dt);
    values.push_back(envelope.GetCurrentValue());
  }
  return values;
}

struct SRunCase {
  const char* name;
  float start, end, speed;
  int32_t ending;
  float step;
  // The number of expected values also sets how many steps the run takes.
  std::vector<float> values;
};

// Every run from a reset, one row each.
TEST(EnvelopeTest, RunsFromAReset)
{
  // Results are compared exactly, which works because whole numbers this small have no rounding in
  // a float. In the first three rows the step from 8 would reach 12 and is cut to 10. The ending
  // acts only on the following step, and that step also moves: restart gives 0 + 4 = 4 and reverse
  // gives 10 - 4 = 6, so the start value 0 does not show up in the restart row. With speed -4 the
  // value moves away from 10 and never meets the target that would cut it.
  const SRunCase cases[] = {
      {"stop at end", 0, 10, 4, EnvelopeEndingStopAtEnd, 1, {4, 8, 10, 10, 10, 10, 10, 10}},
      {"restart from beginning", 0, 10, 4, EnvelopeEndingRestartFromBeginning, 1, {4, 8, 10, 4, 8, 10, 4, 8}},
      {"reverse direction", 0, 10, 4, EnvelopeEndingReverseDirection, 1, {4, 8, 10, 6, 2, 0, 4, 8}},
      // An unknown value moves on but is clamped back onto its target.
      {"unknown ending value", 0, 10, 4, 7, 1, {4, 8, 10, 10, 10, 10, 10, 10}},
      {"negative unknown ending value", 0, 10, 4, -1, 1, {4, 8, 10, 10, 10, 10, 10, 10}},
      {"descending", 10, 0, 4, EnvelopeEndingStopAtEnd, 1, {6, 2, 0, 0}},
      {"speed 0", 3, 10, 0, EnvelopeEndingStopAtEnd, 1, {3, 3, 3}},
      {"equal start and end, stop", 5, 5, 4, EnvelopeEndingStopAtEnd, 1, {5, 5, 5}},
      {"equal start and end, reverse", 5, 5, 4, EnvelopeEndingReverseDirection, 1, {5, 5, 5}},
      {"negative speed is never clamped", 0, 10, -4, EnvelopeEndingStopAtEnd, 1, {-4, -8, -12, -16}},
      {"a long step lands on the target", 0, 10, 4, EnvelopeEndingStopAtEnd, 100, {10}},
      {"a long step lands on a falling target", 10, -3, 4, EnvelopeEndingStopAtEnd, 100, {-3}},
  };
  for (const SRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEnvelope envelope;
    Prepare(envelope, c.start, c.end, c.speed, c.ending);
    EXPECT_EQ(AdvanceSteps(envelope, c.step, static_cast<int>(c.values.size())), c.values);
  }
}

TEST(EnvelopeTest, ReverseDirectionFlipsDirectionAndLegAtEachEnd)
{
  CEnvelope envelope;
  Prepare(envelope, 0.0f, 10.0f, 4.0f, EnvelopeEndingReverseDirection);
  // The steps give 4, 8, 10. Landing on the end does not turn the envelope yet: direction and leg
  // stay those of the outbound run until the next advance.
  AdvanceSteps(envelope, 1.0f, 3);
  EXPECT_EQ(envelope.GetDirection(), 1.0f);
  EXPECT_TRUE(envelope.IsUsingStart());
  // This step flips both fields and then moves from 10 to 6.
  envelope.Advance(1.0f);
  EXPECT_EQ(envelope.GetDirection(), -1.0f);
  EXPECT_FALSE(envelope.IsUsingStart());
  // The values are 2, 0 and 4: the last of these steps turns at the start value and flips both
  // fields back.
  AdvanceSteps(envelope, 1.0f, 3);
  EXPECT_EQ(envelope.GetDirection(), 1.0f);
  EXPECT_TRUE(envelope.IsUsingStart());
  EXPECT_EQ(envelope.GetCurrentValue(), 4.0f);
}

TEST(EnvelopeTest, ResetStartsTheOutboundLeg)
{
  struct SResetCase {
    float start, end, direction;
  };
  // The direction is +1 only when the end lies above the start, so the equal pair counts as
  // falling and gets -1.
  for (const SResetCase& c : {SResetCase{0, 10, 1.0f}, SResetCase{10, 0, -1.0f}, SResetCase{5, 5, -1.0f}}) {
    CEnvelope envelope;
    Prepare(envelope, c.start, c.end, 4.0f, EnvelopeEndingReverseDirection);
    // Five steps leave each case on its return leg, so Reset has a leg and a direction to undo; 0
    // to 10, for example, goes 4, 8, 10, 6, 2.
    AdvanceSteps(envelope, 1.0f, 5);
    envelope.Reset();
    EXPECT_EQ(envelope.GetCurrentValue(), c.start);
    EXPECT_TRUE(envelope.IsUsingStart());
    EXPECT_EQ(envelope.GetDirection(), c.direction) << c.start << " to " << c.end;
  }
}

TEST(EnvelopeTest, EqualStartAndEndStayPut)
{
  CEnvelope stop;
  Prepare(stop, 5.0f, 5.0f, 4.0f, EnvelopeEndingStopAtEnd);
  EXPECT_EQ(AdvanceSteps(stop, 1.0f, 3), (std::vector<float>{5, 5, 5}));
  EXPECT_EQ(stop.GetDirection(), -1.0f);

  CEnvelope reverse;
  Prepare(reverse, 5.0f, 5.0f, 4.0f, EnvelopeEndingReverseDirection);
  // With start and end equal, the value is already at its target before each step, so every
  // advance turns once: from -1 on the outbound leg after Reset to +1 on the return leg, then
  // back. The value never shows this, so direction and leg are checked as well.
  const float directions[] = {1.0f, -1.0f, 1.0f};
  const bool usingStart[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    reverse.Advance(1.0f);
    EXPECT_EQ(reverse.GetCurrentValue(), 5.0f);
    EXPECT_EQ(reverse.GetDirection(), directions[i]) << i;
    EXPECT_EQ(reverse.IsUsingStart(), usingStart[i]) << i;
  }
}

TEST(EnvelopeTest, SpeedZeroIsAConstantStartValue)
{
  CEnvelope envelope;
  Prepare(envelope, 3.0f, 10.0f, 0.0f, EnvelopeEndingStopAtEnd);
  // Speed 0 makes GetValue answer with the start value. Reset has made the current value 3 too, so
  // only the next case can tell the two apart.
  EXPECT_EQ(envelope.GetValue(), 3.0f);
  Prepare(envelope, 3.0f, 10.0f, 4.0f, EnvelopeEndingStopAtEnd);
  envelope.Advance(1.0f);
  // The envelope is now at 3 + 4 = 7. Advancing at speed 0 leaves the current value there, while
  // GetValue goes back to the start value.
  envelope.SetSpeed(0.0f);
  envelope.Advance(1.0f);
  EXPECT_EQ(envelope.GetCurrentValue(), 7.0f);
  EXPECT_EQ(envelope.GetValue(), 3.0f);

  // Never reset nor advanced: still the start value.
  CEnvelope constant;
  // The default speed of 0 is what selects the start value here.
  constant.SetStartValue(42.0f);
  EXPECT_EQ(constant.GetValue(), 42.0f);
}

TEST(EnvelopeTest, GetValueIsTheCurrentValueWhileMoving)
{
  CEnvelope envelope;
  Prepare(envelope, 0.0f, 10.0f, 4.0f, EnvelopeEndingStopAtEnd);
  envelope.Advance(0.5f);
  EXPECT_EQ(envelope.GetValue(), 2.0f);
}

TEST(EnvelopeTest, AssignCopiesEveryFieldAndReturnsItself)
{
  CEnvelope source;
  Prepare(source, 1.0f, 9.0f, 2.0f, EnvelopeEndingReverseDirection);
  // The steps give 3, 5, 7, 9, 7, 5. The source is then on its return leg with direction -1, and
  // none of its seven fields has its default value, so a field missed by Assign would show up
  // below.
  AdvanceSteps(source, 1.0f, 6);
  CTimeEnvelope target;
  CEnvelope& result = target.Assign(source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target.GetStartValue(), 1.0f);
  EXPECT_EQ(target.GetEndValue(), 9.0f);
  EXPECT_EQ(target.GetSpeed(), 2.0f);
  EXPECT_EQ(target.GetEndingBehavior(), EnvelopeEndingReverseDirection);
  EXPECT_EQ(target.GetCurrentValue(), source.GetCurrentValue());
  EXPECT_EQ(target.GetDirection(), source.GetDirection());
  EXPECT_EQ(target.IsUsingStart(), source.IsUsingStart());
  EXPECT_FALSE(target.IsUsingStart());
}

TEST(EnvelopeTest, EndingBehaviourListRows)
{
  // The text form writes the ending by its name in this list, so the spelling, with its uneven
  // capitals, is part of the saved form. Asking for a row past the last one gives null.
  CNamedList* list = EnvelopeEndingBehaviorList();
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_STREQ(list->GetName(0), "Stop at end");
  EXPECT_STREQ(list->GetName(1), "Restart from beginning");
  EXPECT_STREQ(list->GetName(2), "Reverse Direction");
  EXPECT_EQ(list->GetName(3), nullptr);
}

// --- Registration and property descriptors ---

struct SValueLabels {
  const char* className;
  // Null where the values have no unit.
  const char* valueUnit;
  // The first three apply to both Start Value and End Value. Speed has its own step, but the same
  // unit and range in each class.
  float minimum, maximum, step, speedStep;
};

const SValueLabels kEveryEnvelopeClass[] = {
    {"CEnvelope", nullptr, -10000, 10000, 1, 1},
    {"CTimeEnvelope", "Seconds", -10000, 10000, 1, 1},
    {"CConeAngleEnvelope", "Degrees", 0, 180, 0.5f, 0.5f},
    {"CSpeedEnvelope", "Units/Sec", -10000, 10000, 1, 1},
    {"CTrajectoryEnvelope", "Degrees", -90, 90, 0.5f, 0.5f},
    {"CFacingAngleEnvelope", "Degrees", -360, 360, 0.5f, 0.5f},
    {"CLengthEnvelope", nullptr, 0, 10000, 1, 1},
};

std::string UnitText(const char* unit)
{
  // A std::string must not be built from a null pointer, and comparing two char pointers would
  // compare addresses. A null unit and an empty one count as equal here.
  return unit ? unit : "";
}

TEST(EnvelopeTest, EveryClassIsRegisteredAtVersionOneWithItsBase)
{
  for (const SValueLabels& c : kEveryEnvelopeClass) {
    CClassInfo* info = CClassRegistry::Get().FindClass(c.className);
    ASSERT_NE(info, nullptr) << c.className;
    EXPECT_STREQ(info->GetClassName(), c.className);
    // Version 1.0 becomes the schema signature: 1 + 47 x 7 properties for the
    // base; 1 + 51 x 330 for the subclasses, which add no property.
    const bool isBase = std::strcmp(c.className, "CEnvelope") == 0;
    // The subclass number is computed from the base's 330, so a change in the base's property
    // count changes both numbers.
    EXPECT_EQ(info->GetVersion(), isBase ? 330.0f : 16831.0f) << c.className;
    EXPECT_EQ(info->GetBase(), isBase ? nullptr : CEnvelope::GetStaticClassInfo()) << c.className;
    // The subclasses differ only in their labels and ranges and add no data, so their instances
    // are as large as the base's.
    EXPECT_EQ(info->GetInstanceSize(), sizeof(CEnvelope)) << c.className;
  }
}

TEST(EnvelopeTest, PropertiesInRegistrationOrderWithFlagsAndDefaults)
{
  const char* names[] = {"Start Value",   "End Value",   "Speed",    "Ending Behavior",
                         "Current Value", "Using Start", "Direction"};
  // Runs parallel to names: 1 for the four settings, 0 for the three fields of running state.
  // Those three are saved all the same, as the round trip tests show.
  const uint32_t flags[] = {1, 1, 1, 1, 0, 0, 0};
  for (const SValueLabels& c : kEveryEnvelopeClass) {
    CClassInfo* info = CClassRegistry::Get().FindClass(c.className);
    // The loop below indexes seven properties, so a wrong count has to end the test first.
    ASSERT_EQ(info->GetPropertyCount(), 7u) << c.className;
    for (uint32_t i = 0; i < 7; ++i) {
      EXPECT_STREQ(info->GetProperty(i)->GetName(), names[i]) << c.className;
      EXPECT_EQ(info->GetProperty(i)->GetFlags(), flags[i]) << c.className << " " << names[i];
    }

    std::unique_ptr<CPersistentObject> created(CClassRegistry::Get().CreateObject(c.className));
    auto* envelope = dynamic_cast<CEnvelope*>(created.get());
    ASSERT_NE(envelope, nullptr) << c.className;
    envelope->SetStartValue(3.0f);
    envelope->SetEndingBehavior(EnvelopeEndingReverseDirection);
    // The start value and the ending were moved off their defaults above, so this shows that they
    // are restored and not merely left as constructed.
    envelope->ResetProperties();
    EXPECT_EQ(envelope->GetStartValue(), 0.0f);
    EXPECT_EQ(envelope->GetEndValue(), 0.0f);
    EXPECT_EQ(envelope->GetSpeed(), 0.0f);
    EXPECT_EQ(envelope->GetEndingBehavior(), EnvelopeEndingStopAtEnd);
    EXPECT_EQ(envelope->GetCurrentValue(), 0.0f);
    EXPECT_TRUE(envelope->IsUsingStart());
    EXPECT_EQ(envelope->GetDirection(), 1.0f);
  }
}

TEST(EnvelopeTest, NewEnvelopeHoldsTheDefaults)
{
  // ResetProperties is left out on purpose: construction alone must give the defaults.
  std::unique_ptr<CPersistentObject> created(CClassRegistry::Get().CreateObject("CLengthEnvelope"));
  auto* envelope = dynamic_cast<CEnvelope*>(created.get());
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(envelope->GetEndingBehavior(), EnvelopeEndingStopAtEnd);
  EXPECT_EQ(envelope->GetDirection(), 1.0f);
  EXPECT_TRUE(envelope->IsUsingStart());
  EXPECT_EQ(envelope->GetValue(), 0.0f);
}

TEST(EnvelopeTest, UnitLabelsRangesAndStepsPerClass)
{
  for (const SValueLabels& c : kEveryEnvelopeClass) {
    CClassInfo* info = CClassRegistry::Get().FindClass(c.className);
    for (const char* name : {"Start Value", "End Value"}) {
      // The cast gives null both for a missing property and for one of another type, so one check
      // covers the two.
      auto* value = dynamic_cast<CFloatProperty*>(info->FindProperty(name));
      ASSERT_NE(value, nullptr) << c.className << " " << name;
      EXPECT_EQ(UnitText(value->GetUnitName()), UnitText(c.valueUnit)) << c.className << " " << name;
      EXPECT_EQ(value->GetMinimum(), c.minimum) << c.className << " " << name;
      EXPECT_EQ(value->GetMaximum(), c.maximum) << c.className << " " << name;
      EXPECT_EQ(value->GetStep(), c.step) << c.className << " " << name;
      EXPECT_EQ(value->GetDefault(), 0.0f);
    }
    auto* speed = dynamic_cast<CFloatProperty*>(info->FindProperty("Speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(UnitText(speed->GetUnitName()), "Units/Sec") << c.className;
    EXPECT_EQ(speed->GetMinimum(), -10000.0f) << c.className;
    EXPECT_EQ(speed->GetMaximum(), 10000.0f) << c.className;
    EXPECT_EQ(speed->GetStep(), c.speedStep) << c.className;
  }
}

TEST(EnvelopeTest, SubclassLabelsLeaveTheBaseDescriptorsAlone)
{
  // CConeAngleEnvelope has Degrees and a minimum of 0 for this property. If a subclass changed the
  // inherited descriptor instead of its own, those labels would appear here.
  auto* start = dynamic_cast<CFloatProperty*>(CEnvelope::GetStaticClassInfo()->FindProperty("Start Value"));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetUnitName(), nullptr);
  EXPECT_EQ(start->GetMinimum(), -10000.0f);
}

// --- Text and binary forms ---

// On its return leg, with values that are not whole numbers.
void PrepareRunningCone(CConeAngleEnvelope& envelope)
{
  envelope.ResetProperties();
  Prepare(envelope, 12.5f, 2.25f, 3.5f, EnvelopeEndingReverseDirection);
  // The steps give 9, 5.5, 2.25, 5.75, 9.25: 5.5 - 3.5 = 2 lies beyond the end and is cut to 2.25,
  // and the next step turns. These are all multiples of a quarter, which a float holds exactly.
  AdvanceSteps(envelope, 1.0f, 5);
}

// Compares without a tolerance, so a value that loses digits on its way through text would fail.
void ExpectSameEnvelope(const CEnvelope& read, const CEnvelope& written)
{
  EXPECT_EQ(read.GetStartValue(), written.GetStartValue());
  EXPECT_EQ(read.GetEndValue(), written.GetEndValue());
  EXPECT_EQ(read.GetSpeed(), written.GetSpeed());
  EXPECT_EQ(read.GetEndingBehavior(), written.GetEndingBehavior());
  EXPECT_EQ(read.GetCurrentValue(), written.GetCurrentValue());
  EXPECT_EQ(read.IsUsingStart(), written.IsUsingStart());
  EXPECT_EQ(read.GetDirection(), written.GetDirection());
}

TEST(EnvelopeTest, TextRoundTripKeepsRunningState)
{
  CConeAngleEnvelope written;
  PrepareRunningCone(written);
  ASSERT_FALSE(written.IsUsingStart());
  const std::string text = ObjectToText(&written);
  EXPECT_NE(text.find("Start Value=12.5"), std::string::npos) << text;
  EXPECT_NE(text.find("End Value=2.25"), std::string::npos) << text;
  EXPECT_NE(text.find("Ending Behavior=Reverse Direction"), std::string::npos) << text;

  CConeAngleEnvelope read;
  read.ResetProperties();
  ObjectFromText(&read, text);
  ExpectSameEnvelope(read, written);
  // Writing the copy again must give the same text, so repeated saving does not alter an object.
  EXPECT_EQ(ObjectToText(&read), text);
}

TEST(EnvelopeTest, BinaryRoundTripKeepsRunningState)
{
  CConeAngleEnvelope written;
  PrepareRunningCone(written);
  const std::string bytes = ObjectToBinary(&written);
  CConeAngleEnvelope read;
  read.ResetProperties();
  // The binary reader reports success, so a failed read ends the test before the fields are
  // compared.
  ASSERT_TRUE(ObjectFromBinary(&read, bytes));
  ExpectSameEnvelope(read, written);
}

TEST(EnvelopeTest, ValuesOutsideTheRangeAreKeptAsWritten)
{
  CConeAngleEnvelope read;
  read.ResetProperties();
  // The class gives both values a range of 0 to 180, but reading does not enforce it. Code that
  // uses an envelope cannot take the range for granted.
  ObjectFromText(&read, "CConeAngleEnvelope\r\n{\r\n\tStart Value=-400\r\n\tEnd Value=720.5\r\n}\r\n");
  EXPECT_EQ(read.GetStartValue(), -400.0f);
  EXPECT_EQ(read.GetEndValue(), 720.5f);
}

TEST(EnvelopeTest, EmbeddedEnvelopeTravelsWithItsOwner)
{
  CTestShakeOwner written;
  written.ResetProperties();
  written.m_shake.SetStartValue(6.0f);
  written.m_shake.SetEndValue(0.5f);
  written.m_shake.SetSpeed(2.0f);
  written.m_shake.Reset();
  // One step down from 6 at speed 2 gives 4, so the value checked after reading can only come from
  // the running state and not from the start value.
  written.m_shake.Advance(1.0f);
  const std::string text = ObjectToText(&written);
  // The embedded envelope is written under its own class name.
  EXPECT_NE(text.find("Pixels To Shake=CLengthEnvelope"), std::string::npos) << text;

  CTestShakeOwner read;
  read.ResetProperties();
  ObjectFromText(&read, text);
  ExpectSameEnvelope(read.m_shake, written.m_shake);
  EXPECT_EQ(read.m_shake.GetValue(), 4.0f);
  EXPECT_EQ(ObjectToText(&read), text);

  const std::string binary = ObjectToBinary(&written);
  CTestShakeOwner fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  ExpectSameEnvelope(fromBinary.m_shake, written.m_shake);
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
}
} // namespace
