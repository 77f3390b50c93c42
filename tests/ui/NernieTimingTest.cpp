// Decorations over time: the test moves the clock by handing each update
// its elapsed seconds, in steps that floats hold exactly, and the shared
// generator is seeded, so every change lands on a known step.

#include "kit/ui/NernieScene.h"

#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include "core/Random.h"
#include "graphics/Frame.h"
#include "ui/RandomNumberNernie.h"
#include "ui/RandomSequenceNernie.h"
#include "ui/SequenceNernie.h"
#include "ui/StaticTextNernie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr float kHalfSecond = 0.5f;
constexpr float kSixteenth = 0.0625f;

class NernieTiming : public CNernieScene
{
protected:
  NernieTiming() { m_target.Create(320, 200, 16); }

  CFrame m_target;
};

// The times (in half seconds) at which the digits differ from the draw before.
std::vector<int> ChangeSteps(CRandomNumberNernie& digits, CFrame& target, int steps)
{
  std::vector<int> changes;
  digits.Draw(&target);
  std::vector<std::string> shown = digits.GetNumbers();
  for (int step = 1; step <= steps; ++step) {
    digits.Update(kHalfSecond);
    digits.Draw(&target);
    if (digits.GetNumbers() != shown) {
      changes.push_back(step);
      shown = digits.GetNumbers();
    }
  }
  return changes;
}

TEST_F(NernieTiming, RandomDigitsShowAtOnceChangeAfterTheIdleTimeThenRest)
{
  CRandomNumberNernie digits;
  ObjectFromText(&digits, "CRandomNumberNernie\n{\n\tIdle Time=5\n\tNumber of Changes=3\n}\n");
  digits.Reset();
  EXPECT_TRUE(digits.GetNumbers().empty());
  // Changes at 5 s, twice more 2 s apart, then 5 s of rest and the same again.
  const std::vector<int> expected = {10, 14, 18, 28, 32, 36};
  EXPECT_EQ(ChangeSteps(digits, m_target, 40), expected);
  ASSERT_EQ(digits.GetNumbers().size(), 4u) << "four rows of one number";
  for (const std::string& number : digits.GetNumbers()) {
    EXPECT_EQ(number.size(), 4u);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
  }
  // Reopening the screen starts idle with new digits.
  const std::vector<std::string> before = digits.GetNumbers();
  digits.Reset();
  EXPECT_TRUE(digits.IsIdle());
  digits.Draw(&m_target);
  EXPECT_NE(digits.GetNumbers(), before);
}

TEST_F(NernieTiming, AChangedGridSizeMakesNewDigitsAtTheNextDraw)
{
  CRandomNumberNernie digits;
  digits.Reset();
  digits.Draw(&m_target);
  digits.Draw(&m_target);
  const std::vector<std::string> first = digits.GetNumbers();
  digits.Draw(&m_target);
  EXPECT_EQ(digits.GetNumbers(), first) << "no change while idle";
  struct SGridCase {
    const char* property;
    const char* value;
    std::size_t numbers;
    std::size_t digitsPerNumber;
  };
  const SGridCase cases[] = {
      {"Width of Numbers", "6", 4, 6},
      {"Column Width", "3", 12, 6},
      {"Column Height", "2", 6, 6},
      // Beyond the declared range the grid is made no larger than it allows.
      {"Width of Numbers", "4000000000", 6, 10},
  };
  for (const SGridCase& c : cases) {
    SCOPED_TRACE(c.property);
    const std::vector<std::string> shown = digits.GetNumbers();
    digits.SetPropertyFromText(c.property, c.value, nullptr);
    digits.Draw(&m_target);
    ASSERT_EQ(digits.GetNumbers().size(), c.numbers);
    EXPECT_EQ(digits.GetNumbers()[0].size(), c.digitsPerNumber);
    EXPECT_NE(digits.GetNumbers(), shown);
  }
}

TEST_F(NernieTiming, ARandomFrameChangesForItsChangesThenRestsWithoutAPickOfZeroChanges)
{
  CRandomSequenceNernie frames;
  ObjectFromText(&frames, "CRandomSequenceNernie\n{\n\tSequence=Blink\n\tIdle Time=1\n\tTime Between Changes=0.5\n"
                          "\tNumber of Changes=1\n\tPlus or Minus Changes=1\n}\n");
  frames.Reset();
  CRandom& shared = GetSharedRandom();
  // Every cycle: the idle second, then one pick per change below the cycle's
  // count (the first comes as the idle time ends), then idle again.
  int cyclesWithoutChanges = 0;
  for (int cycle = 0; cycle < 12; ++cycle) {
    SCOPED_TRACE(cycle);
    for (int step = 0; step < 2; ++step) {
      ASSERT_TRUE(frames.IsIdle());
      frames.Update(kHalfSecond);
    }
    ASSERT_FALSE(frames.IsIdle());
    const int changes = frames.GetChangesOfThisCycle();
    ASSERT_GE(changes, 0);
    ASSERT_LE(changes, 2);
    cyclesWithoutChanges += changes == 0;
    std::uint32_t draws = shared.GetDraws();
    frames.Draw(&m_target);
    EXPECT_EQ(shared.GetDraws(), draws + 1) << "the idle time ends with a new frame";
    for (int change = 1; change <= std::max(changes, 1); ++change) {
      frames.Update(kHalfSecond);
      draws = shared.GetDraws();
      frames.Draw(&m_target);
      const bool picked = change < changes;
      EXPECT_EQ(shared.GetDraws(), draws + (picked ? 1 : 0)) << "change " << change;
    }
    EXPECT_TRUE(frames.IsIdle());
    EXPECT_EQ(frames.GetIdleDuration(), 1.0f);
  }
  EXPECT_GT(cyclesWithoutChanges, 0) << "the seed gives no cycle of zero changes: choose another";
}

TEST_F(NernieTiming, ALoopHoldsItsLastFrameForTheTimeBetweenLoops)
{
  struct SLoopCase {
    const char* timeBetweenLoops;
    // Frame after each sixteenth of a second, from the first update.
    std::vector<int> frames;
  };
  std::vector<int> held = {0, 1, 1, 2, 3, 3};
  held.insert(held.end(), 32, 3); // two seconds on the last frame
  held.insert(held.end(), {0, 1, 1, 2});
  const SLoopCase cases[] = {
      {"2", held},
      {"0", {0, 1, 1, 2, 3, 3, 0, 0, 1, 1}},
  };
  for (const SLoopCase& c : cases) {
    SCOPED_TRACE(c.timeBetweenLoops);
    CSequenceNernie loop;
    ObjectFromText(&loop, std::string("CSequenceNernie\n{\n\tSequence=Blink\n\tTime Between Loops=") +
                              c.timeBetweenLoops + "\n}\n");
    loop.Reset();
    std::vector<int> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      loop.Update(kSixteenth);
      frames.push_back(loop.GetFrameIndex());
    }
    EXPECT_EQ(frames, c.frames);
  }
}

// A sequence without frames, or with a frame missing, draws nothing and
// picks no frame index from an empty range.
TEST_F(NernieTiming, SequencesWithoutAFrameDrawNothing)
{
  const CColor black(0, 0, 0, 255);
  for (const char* sequence : {"Empty", "Gappy"}) {
    SCOPED_TRACE(sequence);
    const std::string properties = std::string("\tPosition=20,20\n\tSequence=") + sequence + "\n";
    CSequenceNernie loop;
    ObjectFromText(&loop, "CSequenceNernie\n{\n" + properties + "\tTime Between Loops=0\n}\n");
    CRandomSequenceNernie random;
    ObjectFromText(&random, "CRandomSequenceNernie\n{\n" + properties + "}\n");
    loop.Reset();
    random.Reset();
    m_target.FillRect(CRect(0, 0, 320, 200), &black);
    for (int step = 0; step < 40; ++step) {
      loop.Update(kSixteenth);
      random.Update(kSixteenth);
      // The gappy sequence's second frame is missing: draw only the first.
      if (loop.GetFrameIndex() != 0) {
        loop.Draw(&m_target);
      }
      if (random.GetFrameIndex() != 0) {
        random.Draw(&m_target);
      }
    }
    if (std::string(sequence) == "Empty") {
      const std::uint32_t draws = GetSharedRandom().GetDraws();
      loop.Draw(&m_target);
      random.Draw(&m_target);
      EXPECT_EQ(GetSharedRandom().GetDraws(), draws);
    }
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(RasterTest::Get16(m_target, x, y), 0u) << x << "," << y;
      }
    }
  }
}

TEST_F(NernieTiming, WrappedRightJustifiedTextEndsEveryLineAtItsPosition)
{
  CStaticTextNernie text;
  ObjectFromText(&text, "CStaticTextNernie\n{\n\tPosition=250,30\n\tText=the quick brown fox jumps over the lazy dog "
                        "again and again\n\tJustification=Right\n\tWrap Width=100\n}\n");
  const CColor black(0, 0, 0, 255);
  m_target.FillRect(CRect(0, 0, 320, 200), &black);
  text.Draw(&m_target);
  // The pattern font is 10 high and draws a bar at each glyph's left column;
  // its widest glyph is 6, and so is the space a wrapped line keeps at its end.
  int lines = 0;
  for (int top = 30; top < 200; top += 10) {
    int left = 320;
    int right = -1;
    for (int y = top; y < top + 10; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (RasterTest::Get16(m_target, x, y) != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    if (right < 0) {
      break;
    }
    ++lines;
    EXPECT_LT(right, 250) << "line " << lines;
    EXPECT_GE(right, 250 - 2 * 6) << "line " << lines;
    EXPECT_GE(left, 250 - 100) << "line " << lines;
  }
  EXPECT_GE(lines, 3);
}
} // namespace
