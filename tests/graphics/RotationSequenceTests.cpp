/*
 * Checks a frame sequence divided into rotations: which frame an angle and frame number select,
 * how far movement deltas carry between two positions, how cut lines split a frame, when triggers
 * fire, and how the text and binary forms are read. Most tests start from Build, which adds the
 * frames, then sets the number of rotations and applies the offsets, in that order. Sequences read
 * in place may point into a buffer that the test holds, so each test calls Clear on the sequence
 * before it frees the buffer.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ClassInfo.h"
#include "core/ObjectBinary.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/RotationSequence.h"
#include "graphics/TriggeredAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A triggered action that records the indices it ran with (the scripting
// subsystem's actions are not linked here).
class CRecordingAction : public CPersistentObject, public CTriggeredAction
{
  DECLARE_PERSISTENT(CRecordingAction)
public:
  // Notes the index of each run and keeps the entity and owner of the latest one, so a test can
  // see which trigger fired, how often and for whom.
  bool RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index) override
  {
    runs.push_back(index);
    lastEntity = entity;
    lastOwner = owner;
    return true;
  }
  std::vector<int> runs;
  CLayerPart* lastEntity = nullptr;
  CPersistentObject* lastOwner = nullptr;
};
IMPLEMENT_PERSISTENT(CRecordingAction, 1.0f, CPersistentObject)
void CRecordingAction::DeclareProperties(CPropertyBuilder<CRecordingAction>&) {}

namespace
{

constexpr float kPi = 3.14159265f;

CFrame* MakeFrame(int left, int top, int width, int height)
{
  auto* frame = new CFrame();
  // The seed comes from the size, so frames of the same size have the same pixels in each run.
  GraphicsTest::MakePackedSprite16(*frame, width, height, static_cast<std::uint32_t>(width * 31 + height));
  frame->SetOffsets(left, top);
  return frame;
}

// rotations x framesPerRotation frames, built like a tool builds them.
void Build(CRotationSequence& sequence, std::uint32_t rotations, std::uint32_t framesPerRotation)
{
  sequence.ResetProperties();
  for (std::uint32_t i = 0; i < rotations * framesPerRotation; ++i) {
    sequence.AddFrame(MakeFrame(-4, -6, 8, 12));
  }
  // Comes after the frames because a rotation count has to fit the number of frames: with four
  // frames SetNumRotations refuses 3. ApplyOffsets follows, since it leaves the first frame of
  // each rotation in place and so needs to know where rotations begin.
  sequence.SetPropertyFromText("Num Rotations", std::to_string(rotations).c_str(), nullptr);
  sequence.ApplyOffsets();
}

using GraphicsTest::BinaryOf;

// Reads a binary record from a heap buffer without copying it. If the sequence took bytes from the
// buffer, image receives it and the caller must free it after clearing the sequence, also when the
// read failed. Otherwise image is null, which std::free accepts.
bool ReadBinaryInPlace(CRotationSequence& sequence, const std::string& bytes, std::uint8_t** image)
{
  // malloc matches the std::free in the tests, and the extra byte keeps the request above zero for
  // an empty record.
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(bytes.size() + 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(bytes.size())), kOpenRead, true);
  file.SetInPlaceReading(true);
  const bool ok = ReadObjectBinary(&sequence, file);
  *image = file.GetBytesHandedOut() != 0 ? file.TakeBuffer() : nullptr;
  return ok;
}

TEST(RotationSequence, SignaturesOfTheClasses)
{
  EXPECT_FLOAT_EQ(CRotationSequence::GetStaticClassInfo()->GetVersion(), 30575.0f);
  EXPECT_FLOAT_EQ(CVerticalCut::GetStaticClassInfo()->GetVersion(), 95.0f);
  EXPECT_FLOAT_EQ(CAnimationTrigger::GetStaticClassInfo()->GetVersion(), 143.0f);
}

TEST(RotationSequence, RotationForAngleOverAFullCircle)
{
  CRotationSequence sequence;
  Build(sequence, 8, 1);
  // Eight rotations lie pi / 4 apart and the nearest one is chosen. 2 pi - 0.1 is nearest to the
  // full turn, which wraps to 0; pi / 8 is halfway and stays at 0; -pi / 2 is the same as 3 pi /
  // 2, six steps on.
  EXPECT_EQ(sequence.GetRotationForAngle(0.0f), 0u);
  EXPECT_EQ(sequence.GetRotationForAngle(kPi / 4), 1u);
  EXPECT_EQ(sequence.GetRotationForAngle(2 * kPi - 0.1f), 0u);
  EXPECT_EQ(sequence.GetRotationForAngle(kPi / 8), 0u);
  EXPECT_EQ(sequence.GetRotationForAngle(-kPi / 2), 6u);
}

TEST(RotationSequence, RotationForAngleOverAPartialRange)
{
  CRotationSequence sequence;
  Build(sequence, 5, 1);
  sequence.SetRotationalRange(0.0f, kPi / 2);
  // Five rotations over pi / 2 are pi / 10 apart, so rotation 2 stands at pi / 5. Angles at or
  // past the end of the range give the last rotation and those before it the first, with no
  // wrapping.
  EXPECT_EQ(sequence.GetRotationForAngle(kPi / 2), 4u);
  EXPECT_EQ(sequence.GetRotationForAngle(3.0f), 4u);
  EXPECT_EQ(sequence.GetRotationForAngle(-0.5f), 0u);
  EXPECT_FLOAT_EQ(sequence.GetAngleOfRotation(2), kPi / 5);
}

TEST(RotationSequence, FrameIndexByRotationAndFrameNumber)
{
  CRotationSequence sequence;
  Build(sequence, 2, 4);
  EXPECT_EQ(sequence.GetFramesPerRotation(), 4u);
  // pi is half a turn and selects the second of two rotations, so frame 3 has index 1 * 4 + 3 = 7.
  // Frame number 4 is past the rotation and gives -1.
  EXPECT_EQ(sequence.GetFrameIndex(3, kPi, 0), 7);
  EXPECT_EQ(sequence.GetFrameIndex(4, kPi, 0), -1);
  CRotationSequence still;
  Build(still, 3, 1);
  // With one frame per rotation the frame number is ignored and the angle alone decides.
  EXPECT_EQ(still.GetFrameIndex(9, 0.0f, 0), 0);
  EXPECT_EQ(still.GetFrameIndex(9, 2 * kPi / 3, 0), 1);
}

TEST(RotationSequence, ZeroFramesOrRotationsNeverDivideByZero)
{
  CRotationSequence empty;
  empty.ResetProperties();
  empty.ApplyOffsets();
  EXPECT_EQ(empty.GetFrameIndex(0, 1.0f, 0), -1);
  SFloatPair delta;
  empty.GetFrameDeltaDirected(delta, 0, 0.0f, 3.0f, true);
  EXPECT_EQ(delta.x, 0.0f);
  // There is nothing to compare here; the call just has to return with no frames to wrap around.
  empty.FireTriggersForward(0.0f, 5.0f, nullptr);

  CRotationSequence sequence;
  Build(sequence, 2, 2);
  // Both counts are refused and the old one stays: 0 would be a divisor, and 3 does not divide the
  // four frames.
  sequence.SetNumRotations(0);
  EXPECT_EQ(sequence.GetRotations(), 2u);
  sequence.SetNumRotations(3);
  EXPECT_EQ(sequence.GetRotations(), 2u);
  // A range of zero leaves no angle between rotations to divide by, and rotation 0 is the answer.
  sequence.SetPropertyFromText("Rotational Range", "0", nullptr);
  EXPECT_EQ(sequence.GetRotationForAngle(1.0f), 0u);
}

TEST(RotationSequence, WalkCycleDeltas)
{
  CRotationSequence sequence;
  Build(sequence, 1, 4);
  // The pairs are positions reached, not steps: entry 1 to 3 is where the walk stands at that
  // frame, and entry 0 is the total of a whole cycle. The standing position at frame 0 is zero.
  const SIntPair pairs[4] = {{0, -40}, {0, -10}, {0, -20}, {0, -30}};
  sequence.SetDeltaPairs(pairs, 4);
  SFloatPair delta;
  // From 3.0 to the end of the cycle is -40 - (-30) = -10, and from 0 to 0.5 is half of -10, so
  // -15 in all. The next check is -25 - (-10) = -15 within the cycle, and the last walks the first
  // path backwards for +15.
  sequence.GetFrameDeltaDirected(delta, 0, 3.0f, 0.5f, true);
  EXPECT_FLOAT_EQ(delta.x, 0.0f);
  EXPECT_FLOAT_EQ(delta.y, -15.0f);
  sequence.GetFrameDeltaDirected(delta, 0, 1.0f, 2.5f, true);
  EXPECT_FLOAT_EQ(delta.y, -15.0f);
  sequence.GetFrameDeltaDirected(delta, 0, 0.5f, 3.0f, false);
  EXPECT_FLOAT_EQ(delta.y, 15.0f);
}

TEST(RotationSequence, FrameDeltaLinesGrowTheTable)
{
  CRotationSequence sequence;
  sequence.ResetProperties();
  CTextObjectFile file;
  // Index 5 makes the table six entries long and leaves the ones before it at zero. A later line
  // with a smaller index fills its entry without changing the length, and the key is matched in
  // either case.
  sequence.ReadUnknownKey("Frame Delta 5", "3, -2", file);
  EXPECT_EQ(sequence.GetDeltaEntriesRead(), 6u);
  sequence.ReadUnknownKey("frame delta 1", "7, 8", file);
  EXPECT_EQ(sequence.GetDeltaEntriesRead(), 6u);
  for (std::uint32_t i = 0; i < 6; ++i) {
    sequence.AddFrame(nullptr);
  }
  EXPECT_EQ(sequence.GetDeltaPair(5).x, 3);
  EXPECT_EQ(sequence.GetDeltaPair(5).y, -2);
  EXPECT_EQ(sequence.GetDeltaPair(1).y, 8);
  EXPECT_EQ(sequence.GetDeltaPair(0).x, 0);
  // An index that is too large or no number is ignored, so a damaged line cannot make the table
  // grow without limit.
  sequence.ReadUnknownKey("Frame Delta 999999999", "1, 1", file);
  sequence.ReadUnknownKey("Frame Delta 16384", "1, 1", file);
  sequence.ReadUnknownKey("Frame Delta x", "1, 1", file);
  EXPECT_EQ(sequence.GetDeltaEntriesRead(), 6u);
  sequence.ReadUnknownKey("Rotation Offset", "90", file);
  // The text gives degrees and the sequence keeps radians.
  EXPECT_NEAR(sequence.GetRotationalOffset(), kPi / 2, 1e-6);
}

TEST(RotationSequence, DeltasFromTextMoveFramesAfterTheFirstOfEachRotation)
{
  CRotationSequence sequence;
  sequence.ResetProperties();
  CTextObjectFile file;
  for (int i = 0; i < 4; ++i) {
    sequence.ReadUnknownKey(("Frame Delta " + std::to_string(i)).c_str(), "2, 3", file);
    sequence.AddFrame(MakeFrame(0, 0, 4, 4));
  }
  sequence.SetPropertyFromText("Num Rotations", "2", nullptr);
  sequence.ApplyOffsets();
  // With two rotations of two frames, frames 0 and 2 begin a rotation and keep their offsets.
  // Frames 1 and 3 are moved by the negative of their delta (2, 3).
  EXPECT_EQ(sequence.GetFrame(0)->GetOffsetX(), 0);
  EXPECT_EQ(sequence.GetFrame(1)->GetOffsetX(), -2);
  EXPECT_EQ(sequence.GetFrame(2)->GetOffsetY(), 0);
  EXPECT_EQ(sequence.GetFrame(3)->GetOffsetY(), -3);
}

TEST(RotationSequence, CutLinesMakeStrips)
{
  CRotationSequence sequence;
  sequence.ResetProperties();
  sequence.AddFrame(MakeFrame(-20, 0, 50, 4));
  sequence.ApplyOffsets();
  sequence.SetPropertyFromText("Sorting Y Offset", "5", nullptr);
  auto& cuts = sequence.GetCutLines();
  const auto* descriptor =
      dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Cutting Lines"));
  ASSERT_NE(descriptor, nullptr);
  // The array is sized through its property descriptor. cuts refers to the array itself, so it
  // sees the two new entries.
  const_cast<CObjectArrayProperty*>(descriptor)->Resize(PropertyTarget(&sequence), 2);
  cuts[0].m_cutOffset = 0;
  cuts[0].m_stripSortingYOffset = 7;
  cuts[1].m_cutOffset = 10;
  cuts[1].m_stripSortingYOffset = 9;
  // The frame spans -20 to 30. Cuts at 0 and 10 divide it into three strips, one more than there
  // are cuts, so strip 3 does not exist.
  const CRect expected[3] = {{-20, 0, 0, 4}, {0, 0, 10, 4}, {10, 0, 30, 4}};
  for (std::uint32_t strip = 0; strip < 3; ++strip) {
    CRect rect;
    ASSERT_TRUE(sequence.GetCutBounds(0, strip, rect));
    EXPECT_EQ(rect, expected[strip]);
  }
  CRect rect;
  EXPECT_FALSE(sequence.GetCutBounds(0, 3, rect));
  EXPECT_FALSE(sequence.GetCutBounds(1, 0, rect));
  // The first strip takes the sequence's own offset; strip n takes that of cut n - 1, so strip 2
  // gets 9.
  EXPECT_EQ(sequence.GetStripSortingOffset(0), 5);
  EXPECT_EQ(sequence.GetStripSortingOffset(2), 9);
}

TEST(RotationSequence, TriggersFireForwardWrappingAndInReverse)
{
  CRotationSequence sequence;
  Build(sequence, 1, 4);
  const auto* descriptor =
      dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Trigger"));
  ASSERT_NE(descriptor, nullptr);
  const_cast<CObjectArrayProperty*>(descriptor)->Resize(PropertyTarget(&sequence), 4);
  auto* action = new CRecordingAction();
  for (std::uint32_t i = 0; i < 4; ++i) {
    sequence.GetTriggers()[i].m_action.Reset(i == 0 ? action : new CRecordingAction());
  }
  // Trigger 2 fires when the animation runs backwards; the others keep their default flags.
  sequence.GetTriggers()[2].m_flags = CAnimationTrigger::TriggerReverse;
  // Moving from 2.5 to 5.0 over four frames passes 3 and then 4, which wraps to 0. Trigger 0 is
  // given the wrapped index.
  sequence.FireTriggersForward(2.5f, 5.0f, nullptr);
  EXPECT_EQ(action->runs, (std::vector<int>{0}));
  EXPECT_EQ(action->lastOwner, &sequence);
  auto* third = static_cast<CRecordingAction*>(sequence.GetTriggers()[3].GetAction());
  EXPECT_EQ(third->runs.size(), 1u);
  // The negative speed runs the animation back from 3.5 to 1.2, which passes frame 2.
  sequence.FireTriggers(-1.0f, 3.5f, 1.2f, nullptr);
  auto* second = static_cast<CRecordingAction*>(sequence.GetTriggers()[2].GetAction());
  EXPECT_EQ(second->runs, (std::vector<int>{2}));
  // All four actions have this class, and the first one is returned.
  EXPECT_EQ(sequence.FindTrigger(CRecordingAction::GetStaticClassInfo()), action);
}

TEST(RotationSequence, BinaryRecordsRoundTripAndAreChecked)
{
  CRotationSequence source;
  Build(source, 2, 3);
  const SIntPair pairs[6] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
  source.SetDeltaPairs(pairs, 6);
  source.SetPropertyFromText("Auto-Animate", "1", nullptr);
  const std::string bytes = BinaryOf(&source);
  {
    CRotationSequence sequence;
    std::uint8_t* image = nullptr;
    ASSERT_TRUE(ReadBinaryInPlace(sequence, bytes, &image));
    // Writing the loaded sequence again must give the same bytes, which compares the whole record
    // at once.
    EXPECT_EQ(BinaryOf(&sequence), bytes);
    EXPECT_TRUE(sequence.IsAutoAnimated());
    EXPECT_EQ(sequence.GetDeltaPair(5).y, 12);
    sequence.Clear();
    std::free(image);
  }
  // Cuts the record at every seventh length, starting with an empty one; each must be refused. The
  // sequence is cleared after a refusal too, as it may already hold frames that point into the
  // image.
  for (std::size_t length = 0; length < bytes.size(); length += 7) {
    CRotationSequence sequence;
    std::uint8_t* image = nullptr;
    EXPECT_FALSE(ReadBinaryInPlace(sequence, bytes.substr(0, length), &image));
    sequence.Clear();
    std::free(image);
  }
}

// Every delta of a record, on either axis, at the edges of its range and
// beyond: the record is refused unless each lies within kMaxFrameDelta, and
// what is accepted gives movement offsets without overflow.
TEST(RotationSequence, DeltasOutOfRangeAreRefusedWhereTheRecordIsRead)
{
  CRotationSequence source;
  Build(source, 2, 3);
  const SIntPair pairs[6] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
  source.SetDeltaPairs(pairs, 6);
  const std::string bytes = BinaryOf(&source);
  const std::size_t deltas = bytes.size() - 6 * 8; // the table ends the record
  const std::int32_t values[] = {INT32_MIN,      -kMaxFrameDelta - 1, -kMaxFrameDelta, 0,
                                 kMaxFrameDelta, kMaxFrameDelta + 1,  INT32_MAX};
  // Six pairs of two 32-bit numbers make 12 fields, and each gets each value in turn while the
  // rest of the record stays good.
  for (std::size_t field = 0; field < 12; ++field) {
    for (const std::int32_t value : values) {
      SCOPED_TRACE(testing::Message() << "field " << field << " = " << value);
      std::string damaged = bytes;
      for (int i = 0; i < 4; ++i) {
        // Stores the value with its lowest byte first. It is made unsigned so that shifting a
        // negative number is well defined.
        damaged[deltas + 4 * field + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
      }
      CRotationSequence sequence;
      std::uint8_t* image = nullptr;
      const bool sound = value >= -kMaxFrameDelta && value <= kMaxFrameDelta;
      EXPECT_EQ(ReadBinaryInPlace(sequence, damaged, &image), sound);
      if (sound) {
        for (std::uint32_t rotation = 0; rotation < 2; ++rotation) {
          // A rotation has three frames, so these positions include a negative one and one more
          // than two cycles on, besides those inside.
          for (const float from : {0.0f, 0.5f, 1.0f, 2.0f, 2.99f, -1.5f, 7.25f}) {
            for (const float to : {0.0f, 1.5f, 2.5f, 2.99f}) {
              SFloatPair delta;
              sequence.GetFrameDelta(delta, rotation, from, to, -1);
              sequence.GetFrameDeltaDirected(delta, rotation, from, to, true);
              sequence.GetFrameDeltaDirected(delta, rotation, from, to, false);
              EXPECT_TRUE(std::isfinite(delta.x) && std::isfinite(delta.y));
            }
          }
        }
      }
      sequence.Clear();
      std::free(image);
    }
  }
}

TEST(RotationSequence, DeltaLinesOutOfRangeAreIgnored)
{
  // The rows on either side of 1048576 mark the limit. The longer numbers do not fit 32 bits and
  // must be refused rather than wrapped into range.
  struct {
    const char* value;
    bool taken;
    SIntPair pair;
  } cases[] = {
      {"3, -2", true, {3, -2}},
      {"3,-2", true, {3, -2}},
      {"  7", true, {7, 0}},
      {"7 , 9", true, {7, 0}}, // as "%d, %d" scans it: the ',' must follow the number
      {"1048576, -1048576", true, {kMaxFrameDelta, -kMaxFrameDelta}},
      {"1048577, 0", false, {}},
      {"0, -1048577", false, {}},
      {"2147483648, 1", false, {}},
      {"-2147483649, 1", false, {}},
      {"99999999999999999999999, 1", false, {}},
      {"1, 99999999999999999999999", false, {}},
      {"x, 1", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CRotationSequence sequence;
    sequence.ResetProperties();
    CTextObjectFile file;
    // Puts a known pair in the entry first, so a refused line shows as 5, 5 left in place. A taken
    // line with no second number sets y to 0 and does not keep the old 5.
    sequence.ReadUnknownKey("Frame Delta 0", "5, 5", file);
    sequence.ReadUnknownKey("Frame Delta 0", c.value, file);
    sequence.AddFrame(nullptr);
    const SIntPair expected = c.taken ? c.pair : SIntPair{5, 5};
    EXPECT_EQ(sequence.GetDeltaPair(0).x, expected.x);
    EXPECT_EQ(sequence.GetDeltaPair(0).y, expected.y);
  }
}

TEST(RotationSequence, TextFormCarriesTheDeltas)
{
  CRotationSequence source;
  Build(source, 1, 2);
  const SIntPair pairs[2] = {{0, -9}, {1, -4}};
  source.SetDeltaPairs(pairs, 2);
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
  WriteObjectText(&source, file);
  std::string text(static_cast<std::size_t>(file.GetSize()), '\0');
  file.Seek(0);
  file.Read(text.data(), static_cast<std::uint32_t>(text.size()));
  // Each property is a line of its own, indented with a tab and ended with a carriage return and
  // line feed.
  EXPECT_NE(text.find("\tFrame Delta 1=1, -4\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tNum Rotations=1\r\n"), std::string::npos);
}

} // namespace
