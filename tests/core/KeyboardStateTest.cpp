/*
 * Exercises the keyboard state by feeding it key and character events and checking what its
 * readers answer. Held keys, waiting presses and typed characters are kept apart: a release ends
 * the hold but leaves the press, and most of the tests turn on which of these a read or a clear
 * uses up. Later tests follow passes of the main loop, where BeginPass, the offer calls and
 * CountUnansweredReleases decide whether a key went to a window, to a command or to nobody. The
 * key repeat settings are checked as plain formulas.
 */
#include "core/KeyboardState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(KeyboardState, KeyCodeZeroCountsAsHeldAndBadCodesAreIgnored)
{
  CKeyboardState keyboard;
  EXPECT_TRUE(keyboard.IsDown(0));
  keyboard.OnKeyDown(-1);
  keyboard.OnKeyDown(0);
  // 512 is the first code past the end; 511, tested below, is the last one accepted.
  keyboard.OnKeyDown(512);
  keyboard.OnKeyDown(100000);
  EXPECT_FALSE(keyboard.IsDown(512));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  EXPECT_FALSE(keyboard.TakeDownOrPressed(0)) << "slot 0 is never set";
  EXPECT_FALSE(keyboard.TakePressedWith(0));
}

TEST(KeyboardState, TheLastExtendedCodeIsAKey)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(511);
  EXPECT_TRUE(keyboard.IsDown(511));
  EXPECT_EQ(keyboard.TakeNextPressed(), 511);
}

TEST(KeyboardState, PressedBitsSurviveReleaseUntilRead)
{
  CKeyboardState keyboard;
  // Code 286 goes down first, yet 16 is read first: waiting presses are answered by lowest code,
  // not in the order they were made.
  keyboard.OnKeyDown(0x1E + 256);
  keyboard.OnKeyDown(0x10);
  keyboard.OnKeyUp(0x10);
  EXPECT_FALSE(keyboard.IsDown(0x10));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0x10);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0x1E + 256);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  EXPECT_TRUE(keyboard.IsDown(0x1E + 256));
}

// Each step runs on a keyboard prepared by the case's keys; "held" keys went
// down and stay down, "tapped" keys went down and up again before the read.
struct STakeCase {
  const char* name;
  std::vector<int> held;
  std::vector<int> tapped;
  // A plain function pointer returning int lets yes-or-no readers (1 or 0) and readers that answer
  // a key code share one table.
  int (*take)(CKeyboardState&);
  std::vector<int> answers; // of successive takes
};

int TakeDownOrPressed57(CKeyboardState& keyboard)
{
  return keyboard.TakeDownOrPressed(57) ? 1 : 0;
}
int TakePressed57(CKeyboardState& keyboard)
{
  return keyboard.TakePressedWith(57) ? 1 : 0;
}
// 29 is the second key, which must be held at the moment of the read; a press of 57 alone is not
// enough.
int TakePressed57WithCtrl(CKeyboardState& keyboard)
{
  return keyboard.TakePressedWith(57, 29) ? 1 : 0;
}
int TakeAny(CKeyboardState& keyboard)
{
  return keyboard.TakeAnyKey();
}
int TakeNext(CKeyboardState& keyboard)
{
  return keyboard.TakeNextPressed();
}
int TakeNextExcept28(CKeyboardState& keyboard)
{
  return keyboard.TakeNextPressedExcept(28);
}

class KeyboardTakeTable : public testing::TestWithParam<STakeCase>
{
};

TEST_P(KeyboardTakeTable, AnswersInOrder)
{
  const STakeCase& testCase = GetParam();
  CKeyboardState keyboard;
  for (int key : testCase.held) {
    keyboard.OnKeyDown(key);
  }
  for (int key : testCase.tapped) {
    keyboard.OnKeyDown(key);
    keyboard.OnKeyUp(key);
  }
  // All reads use the same keyboard, so each answer depends on what the earlier reads used up.
  for (std::size_t i = 0; i < testCase.answers.size(); ++i) {
    EXPECT_EQ(testCase.take(keyboard), testCase.answers[i]) << "take " << i;
  }
}

// The two cases with 300 held and 57 and 2 tapped show the difference between the readers. Both
// give 2, 57 and 300 first. After that TakeAnyKey repeats 300 for as long as it is held, while
// TakeNextPressed has used up its press and answers 0.
INSTANTIATE_TEST_SUITE_P(
    KeyboardState, KeyboardTakeTable,
    testing::Values(STakeCase{"TapCountsOnceForDownOrPressed", {}, {57}, &TakeDownOrPressed57, {1, 0}},
                    STakeCase{"HeldKeyCountsEveryTimeForDownOrPressed", {57}, {}, &TakeDownOrPressed57, {1, 1, 1}},
                    STakeCase{"HeldKeyIsPressedOnceUntilItRepeats", {57}, {}, &TakePressed57, {1, 0}},
                    STakeCase{"TapIsPressed", {}, {57}, &TakePressed57, {1, 0}},
                    STakeCase{"ModifierMustBeHeld", {}, {57}, &TakePressed57WithCtrl, {0}},
                    STakeCase{"HeldModifierPasses", {29}, {57}, &TakePressed57WithCtrl, {1, 0}},
                    STakeCase{"AnyKeyLowestHeldOrPressedFirst", {300}, {57, 2}, &TakeAny, {2, 57, 300, 300}},
                    STakeCase{"NextPressedLowestFirst", {300}, {57, 2}, &TakeNext, {2, 57, 300, 0}},
                    STakeCase{"NextPressedExceptSkipsAndClears", {}, {57, 28, 2}, &TakeNextExcept28, {2, 57, 0}},
                    STakeCase{"NextPressedExceptOnlySkippedAnswersZero", {}, {28}, &TakeNextExcept28, {0}}),
    [](const testing::TestParamInfo<STakeCase>& info) { return std::string(info.param.name); });

TEST(KeyboardState, NextPressedExceptKeepsTheKeysAfterItsAnswer)
{
  CKeyboardState keyboard;
  for (int key : {28, 30, 40}) {
    keyboard.OnKeyDown(key);
  }
  // The search runs upwards from the lowest code: it passes 28 and clears it, answers 30 and stops
  // before reaching 40.
  EXPECT_EQ(keyboard.TakeNextPressedExcept(28), 30);
  EXPECT_EQ(keyboard.TakeNextPressed(), 40) << "28 was cleared on the way, 40 kept";
}

TEST(KeyboardState, AutoRepeatPressesAgain)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(57);
  EXPECT_TRUE(keyboard.TakePressedWith(57));
  EXPECT_FALSE(keyboard.TakePressedWith(57)) << "held, but the press was taken";
  // A second key-down without a key-up between is how auto-repeat arrives, and it sets the press
  // again.
  keyboard.OnKeyDown(57);
  EXPECT_TRUE(keyboard.TakePressedWith(57));
}

TEST(KeyboardState, TypedRingKeepsTheLastNine)
{
  CKeyboardState keyboard;
  keyboard.PutChar(0);
  for (unsigned character = 'a'; character < 'a' + 12; ++character) {
    keyboard.PutChar(character);
  }
  // Twelve letters, a to l, went in. The ring holds nine, so a, b and c are lost and reading
  // starts at d.
  for (unsigned character = 'd'; character < 'a' + 12; ++character) {
    EXPECT_EQ(keyboard.GetChar(), character);
  }
  EXPECT_EQ(keyboard.GetChar(), 0u);
}

TEST(KeyboardState, TenthCharacterDropsTheFirst)
{
  CKeyboardState keyboard;
  // Ten digits are one more than the ring holds, so the oldest, 0, is gone.
  for (unsigned character = '0'; character <= '9'; ++character) {
    keyboard.PutChar(character);
  }
  EXPECT_EQ(keyboard.GetChar(), static_cast<unsigned>('1'));
}

TEST(KeyboardState, HookTakesCharactersFirst)
{
  CKeyboardState keyboard;
  int offered = 0;
  // The hook sees each character before the ring does. Answering true keeps it out of the ring, so
  // x is counted but cannot be read, while y is counted and stored.
  keyboard.SetCharacterHook(
      [](void* context, unsigned character) {
        ++*static_cast<int*>(context);
        return character == 'x';
      },
      &offered);
  keyboard.PutChar('x');
  keyboard.PutChar('y');
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(keyboard.GetChar(), static_cast<unsigned>('y'));
  EXPECT_EQ(keyboard.GetChar(), 0u);
}

TEST(KeyboardState, ClearForgetsEverything)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(30);
  keyboard.PutChar('a');
  keyboard.Clear(true);
  EXPECT_FALSE(keyboard.IsDown(30));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  EXPECT_EQ(keyboard.GetChar(), 0u);
}

TEST(KeyboardState, PartialClearsLeaveTheRest)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(30);
  keyboard.PutChar('a');
  keyboard.ClearPressed(true);
  EXPECT_TRUE(keyboard.IsDown(30));
  EXPECT_EQ(keyboard.TakeNextPressed(), 0);
  // ClearPressed used up the first press, so the key is pressed again to show the reverse:
  // ClearDown ends the hold and leaves the press waiting.
  keyboard.OnKeyDown(30);
  keyboard.ClearDown(true);
  EXPECT_FALSE(keyboard.IsDown(30));
  EXPECT_EQ(keyboard.TakeNextPressed(), 30);
  keyboard.ClearTyped(true);
  EXPECT_EQ(keyboard.GetChar(), 0u);
  keyboard.PutChar('b');
  EXPECT_EQ(keyboard.GetChar(), static_cast<unsigned>('b')) << "the ring starts over";
}

// A screen letting go of the controls clears the keyboard, so that what was
// typed on it does not act in play; a key pressed in that very pass that went
// to no window must still act once.
TEST(KeyboardState, ClearingAllButUnseenKeepsOnlyThisPassesKeysNoWindowGot)
{
  constexpr int kHeldBefore = 30; // pressed in an earlier pass, still held
  constexpr int kTyped = 28;      // Return: pressed now, its character went to a window
  constexpr int kShot = 66;       // F8: pressed now and held
  constexpr int kTapped = 67;     // F9: pressed and released now
  CKeyboardState keyboard;
  keyboard.OnKeyDown(kHeldBefore);
  // Puts the key above into an earlier pass, which is why the clearing later drops it although it
  // is still held.
  keyboard.BeginPass();
  keyboard.OnKeyDown(kTyped);
  keyboard.PutChar(13);
  ASSERT_EQ(keyboard.GetChar(), 13u);
  // Return is held during this offer and is answered, so it belongs to a window. The two function
  // keys go down after EndOffer and stay unseen; pressing them earlier would change the result.
  keyboard.OfferHeldKeys();
  keyboard.AnswerHeldKeys();
  keyboard.EndOffer();
  keyboard.OnKeyUp(kTyped);
  keyboard.OnKeyDown(kShot);
  keyboard.OnKeyDown(kTapped);
  keyboard.OnKeyUp(kTapped);
  keyboard.PutChar('a');
  keyboard.ClearAllButUnseen(true);
  EXPECT_FALSE(keyboard.IsDown(kHeldBefore));
  EXPECT_TRUE(keyboard.IsDown(kShot));
  // Its hold ended with the release, but its press survives the clearing and is read below.
  EXPECT_FALSE(keyboard.IsDown(kTapped));
  EXPECT_EQ(keyboard.TakeNextPressed(), kShot);
  EXPECT_EQ(keyboard.TakeNextPressed(), kTapped);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0) << "the typed Return and the earlier key are gone";
  EXPECT_EQ(keyboard.GetChar(), 0u);
  keyboard.OnKeyDown(kShot + 2);
  // The new pass makes the key just pressed, 68, one of the pass before, so being unseen no longer
  // protects it.
  keyboard.BeginPass();
  keyboard.ClearAllButUnseen(true);
  EXPECT_EQ(keyboard.TakeNextPressed(), 0) << "a key of the pass before is forgotten";
  keyboard.OnKeyDown(1); // Escape, whose character closes the screen
  keyboard.OfferHeldKeys();
  // The clearing falls inside an open offer, and the key is dropped even though AnswerHeldKeys was
  // not called.
  keyboard.ClearAllButUnseen(true);
  keyboard.EndOffer();
  EXPECT_EQ(keyboard.TakeNextPressed(), 0) << "a key going to a window as the clearing comes is its";
}

TEST(KeyboardState, RepeatDelayForEverySetting)
{
  // Each setting adds a quarter: setting n gives (n + 1) * 0.25.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (int delay = 0; delay <= 3; ++delay) {
    EXPECT_FLOAT_EQ(KeyRepeatDelayForSetting(delay), expected[delay]) << "delay " << delay;
  }
}

TEST(KeyboardState, RepeatIntervalFromSlowestToFastest)
{
  EXPECT_FLOAT_EQ(KeyRepeatIntervalForSetting(0), 0.4f);
  EXPECT_FLOAT_EQ(KeyRepeatIntervalForSetting(31), 1.0f / 30.0f);
  // The interval falls evenly from 0.4 to 1/30, a span of 0.36666667. Setting 16 has 15 of 31
  // parts of it left: 0.1774 + 0.0333 is about 0.2108.
  EXPECT_FLOAT_EQ(KeyRepeatIntervalForSetting(16), 15.0f / 31.0f * 0.36666667f + 0.033333335f);
}

TEST(KeyboardState, SystemRepeatIsDelayOneAndFastest)
{
  // The same values as delay setting 1 and interval setting 31 above.
  EXPECT_FLOAT_EQ(GetKeyRepeatDelay(), 0.5f);
  EXPECT_FLOAT_EQ(GetKeyRepeatInterval(), 1.0f / 30.0f);
}

// A key pressed and released that nothing asked about is counted once, a
// whole pass after its release (a reader later in the pass still answers
// it), and only while counting is asked for; a key a command read, or whose
// character a window took, is not.
TEST(KeyboardState, AKeyNobodyAnsweredIsCountedOnceAPassAfterItsRelease)
{
  struct SCase {
    const char* name;
    void (*answer)(CKeyboardState&);
    bool counting;
    int untaken;
  };
  // The answers are given while the key is still down. The results of IsDown and TakeDownOrPressed
  // are thrown away, since the asking itself is what counts. AnswerHeldKeys works here without an
  // offer opened first.
  const SCase cases[] = {
      {"nobody", [](CKeyboardState&) {}, true, 1},
      {"nobody, no window shown", [](CKeyboardState&) {}, false, 0},
      {"a command held it", [](CKeyboardState& keyboard) { keyboard.IsDown(0x1E); }, true, 0},
      {"a command took it", [](CKeyboardState& keyboard) { keyboard.TakeDownOrPressed(0x1E); }, true, 0},
      {"a window took its character", [](CKeyboardState& keyboard) { keyboard.AnswerHeldKeys(); }, true, 0},
  };
  for (const SCase& keyCase : cases) {
    SCOPED_TRACE(keyCase.name);
    CKeyboardState keyboard;
    keyboard.OnKeyDown(0x1E);
    keyboard.OnKeyDown(0x1F);
    keyCase.answer(keyboard);
    // The other key is read in every case: that answers it alone.
    keyboard.IsDown(0x1F);
    keyboard.OnKeyUp(0x1E);
    keyboard.OnKeyUp(0x1F);
    // Each call stands for one pass. The first meets the fresh release and waits, the second
    // counts it if nobody answered, and the third must not count it again.
    keyboard.CountUnansweredReleases(keyCase.counting);
    EXPECT_EQ(keyboard.GetUntakenKeys(), 0) << "the pass of the release";
    keyboard.CountUnansweredReleases(keyCase.counting);
    EXPECT_EQ(keyboard.GetUntakenKeys(), keyCase.untaken);
    keyboard.CountUnansweredReleases(keyCase.counting);
    EXPECT_EQ(keyboard.GetUntakenKeys(), keyCase.untaken) << "counted once";
  }
}

TEST(KeyboardState, AKeyTakenAfterItsReleaseIsAnswered)
{
  CKeyboardState keyboard;
  keyboard.OnKeyDown(0x1E);
  keyboard.OnKeyUp(0x1E);
  keyboard.CountUnansweredReleases(true);
  // This read comes after the release but before the second count, so it is still in time to
  // answer the key.
  EXPECT_EQ(keyboard.TakeNextPressed(), 0x1E);
  keyboard.CountUnansweredReleases(true);
  EXPECT_EQ(keyboard.GetUntakenKeys(), 0);
}

} // namespace
