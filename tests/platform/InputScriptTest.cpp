/*
 * Checks the text scripts that hold window messages by step, the clock they run on, and the
 * windows that play and record them. Parse turns text into a list of entries and Format writes the
 * list back. The window tests run on the stepped clock, which stands still until it is told to
 * move: PumpPasses empties the window, then moves the clock one step, so passes[n] holds what came
 * at step n if the clock began at step 0. CScriptedWindow hands out the entries that are due, and
 * CRecordingWindow does the reverse, noting the step at which a message went by. The clock and the
 * watch for drawn text are reached through free functions, not owned by a window, so a test must
 * leave them as it found them.
 */
#include "platform/InputScript.h"
#include "platform/DrawnTextWatch.h"
#include "platform/NullWindow.h"
#include "platform/PlatformClock.h"
#include "platform/RecordingWindow.h"
#include "platform/ScriptedWindow.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

constexpr std::int64_t kScriptStepNanoseconds = kThirtiethSecondNanoseconds;

// Every test leaves the system's clock in place, whatever it stepped.
class SteppedClockTest : public ::testing::Test
{
protected:
  // A step of 0 gives the system's clock back. GoogleTest runs this even when an ASSERT has left
  // the test body early, so a failed test cannot leave a standing clock to the next one.
  void TearDown() override { UseSteppedClock(0); }
};

// The process id in the name keeps test runs going on at the same time apart. Within one process
// the same name gives the same path again, so a test can call this a second time to find its file
// and remove it.
std::string ScriptFilePath(const char* name)
{
  return (std::filesystem::temp_directory_path() / (std::string(name) + "." + std::to_string(getpid()))).string();
}

CInputScript ParsedScript(const std::string& text)
{
  CInputScript script;
  std::string error;
  // GoogleTest's ASSERT macros need a function that returns void, so a failed parse is only
  // recorded here and the caller still gets the script. Tests that index into the messages
  // therefore assert their count first.
  EXPECT_TRUE(script.Parse(text, error)) << error;
  return script;
}

// Each pass of the main loop: the messages its pump delivered before the
// window said "none" (the window pumped `looks` times, as the music's and the
// keyboard's pumps inside a tick pump it again), then the clock moved on.
std::vector<std::vector<SWindowMessage>> PumpPasses(CPlatformWindow& window, int passes, int looks = 1)
{
  // One entry for each pass, even when nothing came: an empty vector at index n says that step n
  // was silent, and the tests rely on being able to index every pass.
  std::vector<std::vector<SWindowMessage>> delivered(static_cast<std::size_t>(passes));
  for (auto& pass : delivered) {
    for (int look = 0; look < looks; ++look) {
      SWindowMessage message;
      while (window.PeekMessage(message)) {
        pass.push_back(message);
      }
    }
    // The clock moves after the looks, not before, so the first pass sees the step the clock
    // already stands at. It also means that the clock ends one step past the window's last look.
    AdvanceSteppedClock();
  }
  return delivered;
}

// One line for each kind of input event. The two key lines at the top give the key in both forms,
// as a pair of codes (28 13) and as a name (Return), so a test can check that they come to the
// same key. Several lines share a step, which the order rule allows: a step may repeat but not go
// back.
const char kEveryEventScript[] = "Tavrel Input Script 1\n"
                                 "# a comment, then a blank line\n"
                                 "\n"
                                 "0 move 320 -4\n"
                                 "0 key-down 28 13\n"
                                 "2 key-up Return\n"
                                 "2 sys-key-down 56 18\n"
                                 "2 sys-key-up 56 18\n"
                                 "3 char 233\n"
                                 "3 button-down 0 10 20\n"
                                 "4 button-up 1 11 21\n"
                                 "4 double-click 2 12 22\n"
                                 "5 wheel -240\n"
                                 "5 context-menu\n"
                                 "9 close\n";

TEST(InputScript, ReadsEveryEventWithItsArguments)
{
  const CInputScript script = ParsedScript(kEveryEventScript);
  const std::vector<SScriptedMessage>& messages = script.GetMessages();
  // The comment line and the blank line make no entry, so the twelve event lines are messages 0 to
  // 11 and the indexes below follow the order of the text.
  ASSERT_EQ(messages.size(), 12u);
  EXPECT_EQ(messages[0].message.type, EWindowMessage::MouseMove);
  EXPECT_EQ(messages[0].message.x, 320);
  EXPECT_EQ(messages[0].message.y, -4);
  EXPECT_EQ(messages[1].message.type, EWindowMessage::KeyDown);
  EXPECT_EQ(messages[1].message.keyCode, 28);
  EXPECT_EQ(messages[1].message.virtualKey, VirtualKey::Return);
  EXPECT_EQ(messages[2].step, 2);
  EXPECT_EQ(messages[2].message.type, EWindowMessage::KeyUp);
  EXPECT_EQ(messages[2].message.keyCode, 28) << "the name gives the key's codes";
  EXPECT_EQ(messages[2].message.virtualKey, VirtualKey::Return);
  EXPECT_EQ(messages[3].message.type, EWindowMessage::SysKeyDown);
  EXPECT_EQ(messages[5].message.type, EWindowMessage::Char);
  EXPECT_EQ(messages[5].message.character, 233u);
  EXPECT_EQ(messages[6].message.type, EWindowMessage::ButtonDown);
  EXPECT_EQ(messages[6].message.button, 0);
  EXPECT_EQ(messages[6].message.x, 10);
  EXPECT_EQ(messages[6].message.y, 20);
  EXPECT_EQ(messages[7].message.button, 1);
  EXPECT_EQ(messages[8].message.type, EWindowMessage::ButtonDoubleClick);
  EXPECT_EQ(messages[9].message.wheelDelta, -240);
  EXPECT_EQ(messages[10].message.type, EWindowMessage::ContextMenu);
  EXPECT_EQ(messages[11].message.type, EWindowMessage::Close);
  EXPECT_EQ(messages[11].step, 9);
}

// Comparing the two formatted texts alone would miss a value that Format leaves out both times.
// The loop therefore holds each field of the second reading against the first reading, which came
// from the handwritten text.
TEST(InputScript, WritesWhatItReadsBack)
{
  const CInputScript script = ParsedScript(kEveryEventScript);
  const std::string written = script.Format();
  const CInputScript again = ParsedScript(written);
  EXPECT_EQ(again.Format(), written);
  ASSERT_EQ(again.GetMessages().size(), script.GetMessages().size());
  for (std::size_t index = 0; index < script.GetMessages().size(); ++index) {
    const SScriptedMessage& first = script.GetMessages()[index];
    const SScriptedMessage& second = again.GetMessages()[index];
    EXPECT_EQ(first.step, second.step) << index;
    EXPECT_EQ(first.message.type, second.message.type) << index;
    EXPECT_EQ(first.message.keyCode, second.message.keyCode) << index;
    EXPECT_EQ(first.message.virtualKey, second.message.virtualKey) << index;
    EXPECT_EQ(first.message.character, second.message.character) << index;
    EXPECT_EQ(first.message.x, second.message.x) << index;
    EXPECT_EQ(first.message.y, second.message.y) << index;
    EXPECT_EQ(first.message.button, second.message.button) << index;
    EXPECT_EQ(first.message.wheelDelta, second.message.wheelDelta) << index;
  }
}

// A wait sits in the same list as the messages and keeps its place and step there. What tells it
// apart is a waitFile that is not empty, so code that walks the list has to look at that before it
// uses the message.
TEST(InputScript, AWaitIsReadAndWrittenBackAsAWait)
{
  const CInputScript script = ParsedScript("Tavrel Input Script 1\n3 move 1 2\n5 wait-file client-ready\n5 close\n");
  const std::vector<SScriptedMessage>& entries = script.GetMessages();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].waitFile.empty());
  EXPECT_EQ(entries[1].step, 5);
  EXPECT_EQ(entries[1].waitFile, "client-ready");
  EXPECT_EQ(entries[2].message.type, EWindowMessage::Close);
  const std::string written = script.Format();
  // The line ends in the search text make sure that the wait stands as a whole line of its own,
  // not as a part of another.
  EXPECT_NE(written.find("\n5 wait-file client-ready\n"), std::string::npos) << written;
  EXPECT_EQ(ParsedScript(written).Format(), written);
}

// As with a wait, a report is an entry among the messages, marked by its report flag. The entry
// before it and its own empty waitFile show that the marks do not spill over to each other.
TEST(InputScript, AReportIsReadAndWrittenBackAsAReport)
{
  const CInputScript script = ParsedScript("Tavrel Input Script 1\n3 move 1 2\n4 report-windows\n5 close\n");
  const std::vector<SScriptedMessage>& entries = script.GetMessages();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(entries[0].report);
  EXPECT_TRUE(entries[1].report);
  EXPECT_EQ(entries[1].step, 4);
  EXPECT_TRUE(entries[1].waitFile.empty());
  const std::string written = script.Format();
  EXPECT_NE(written.find("\n4 report-windows\n"), std::string::npos) << written;
}

// The text to wait for may hold spaces, unlike the name of a file to wait for. Runs of spaces
// shrink to one when read, so the three spaces after "Bea:" are gone from the first Format on, and
// reading that text again changes nothing more.
TEST(InputScript, ATextWaitKeepsTheRestOfItsLine)
{
  const CInputScript script = ParsedScript("Tavrel Input Script 1\n5 wait-text Bea:   yo there\n5 close\n");
  const std::vector<SScriptedMessage>& entries = script.GetMessages();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].waitText, "Bea: yo there") << "words joined by one space";
  EXPECT_TRUE(entries[0].waitFile.empty());
  const std::string written = script.Format();
  EXPECT_NE(written.find("\n5 wait-text Bea: yo there\n"), std::string::npos) << written;
  EXPECT_EQ(ParsedScript(written).Format(), written);
}

TEST(InputScript, TakesEveryLineEnd)
{
  for (const char* end : {"\n", "\r\n", "\r"}) {
    // The last line has no line end on purpose: the end of the text must finish a line as well.
    const std::string text = std::string("Tavrel Input Script 1") + end + "1 key-down F8" + end + "2 key-up f8";
    const CInputScript script = ParsedScript(text);
    // The line end is printed as a number, since the character itself would not show: 10 for "\n",
    // 13 for the two that begin with "\r".
    ASSERT_EQ(script.GetMessages().size(), 2u) << "line end " << static_cast<int>(end[0]);
    EXPECT_EQ(script.GetMessages()[0].message.virtualKey, VirtualKey::F8);
    EXPECT_EQ(script.GetMessages()[1].message.virtualKey, VirtualKey::F8) << "names ignore case";
  }
}

// The expected error is searched for inside the real message, so a case can name just the part it
// is about and the rest of the wording may change.
struct SBadScriptCase {
  const char* text;
  const char* error; // a part of the message
};

TEST(InputScript, RefusesADamagedScriptNamingTheLine)
{
  const SBadScriptCase cases[] = {
      {"", "empty"},
      {"# only a comment\n", "empty"},
      {"Some Other File 1\n", "line 1: the first line must be \"Tavrel Input Script 1\""},
      {"Tavrel Input Script 2\n", "line 1: version 2 is not known"},
      {"Tavrel Input Script\n", "line 1: the first line"},
      {"Tavrel Input Script 1\n0 jump\n", "line 2: \"jump\" is no event"},
      {"Tavrel Input Script 1\nclose\n", "line 2: a line is a step"},
      {"Tavrel Input Script 1\n-1 close\n", "line 2: a line is a step"},
      {"Tavrel Input Script 1\n99999999999 close\n", "line 2: a line is a step"},
      {"Tavrel Input Script 1\n5 close\n4 close\n", "line 3: step 4 comes before the step of the line above (5)"},
      {"Tavrel Input Script 1\n0 key-down 512 13\n", "line 2: a key wants"},
      {"Tavrel Input Script 1\n0 key-down 28 256\n", "line 2: a key wants"},
      {"Tavrel Input Script 1\n0 key-down NoSuchKey\n", "\"NoSuchKey\" is neither"},
      {"Tavrel Input Script 1\n0 key-down\n", "line 2: a key wants"},
      {"Tavrel Input Script 1\n0 char 256\n", "\"char\" wants a character"},
      {"Tavrel Input Script 1\n0 char 6x\n", "\"char\" wants a character"},
      {"Tavrel Input Script 1\n0 move 1\n", "\"move\" wants x and y"},
      {"Tavrel Input Script 1\n0 move 1 2 3\n", "\"move\" wants x and y"},
      {"Tavrel Input Script 1\n0 move 1 99999999\n", "\"move\" wants x and y"},
      {"Tavrel Input Script 1\n0 button-down 3 1 2\n", "\"button-down\" wants a button"},
      {"Tavrel Input Script 1\n0 wheel\n", "\"wheel\" wants a delta"},
      {"Tavrel Input Script 1\n0 close now\n", "\"close\" wants no arguments"},
      {"Tavrel Input Script 1\n0 \x01\x02\n", "\"??\" is no event"},
      {"Tavrel Input Script 1\n0 wait-file\n", "line 2: \"wait-file\" wants the plain name of a file"},
      {"Tavrel Input Script 1\n0 report-windows now\n", "line 2: \"report-windows\" takes no arguments"},
      {"Tavrel Input Script 1\n0 wait-text\n", "line 2: \"wait-text\" wants the text to wait for"},
      {"Tavrel Input Script 1\n0 wait-file a b\n", "\"wait-file\" wants the plain name"},
      {"Tavrel Input Script 1\n0 wait-file ../go\n", "\"wait-file\" wants the plain name"},
      {"Tavrel Input Script 1\n0 wait-file /tmp/go\n", "\"wait-file\" wants the plain name"},
      {"Tavrel Input Script 1\n0 wait-file ..\n", "\"wait-file\" wants the plain name"},
      {"Tavrel Input Script 1\n0 wait-file a\\b\n", "\"wait-file\" wants the plain name"},
  };
  for (const SBadScriptCase& entry : cases) {
    // The script starts with one good message, so the empty list checked below proves that a
    // failed Parse drops what was there before. With a fresh script that check would pass even if
    // Parse left old entries alone.
    CInputScript script = ParsedScript("Tavrel Input Script 1\n0 close\n");
    std::string error;
    EXPECT_FALSE(script.Parse(entry.text, error)) << entry.text;
    EXPECT_NE(error.find(entry.error), std::string::npos) << entry.text << " gave: " << error;
    EXPECT_TRUE(script.GetMessages().empty()) << entry.text;
  }
}

// Cut anywhere, a script either still reads (a cut between lines or inside a
// comment) or fails with a message; bytes that are no text fail the same way.
TEST(InputScript, ACutOrDamagedScriptFailsCleanly)
{
  const std::string whole = kEveryEventScript;
  // The bound is inclusive, so the empty text and the whole script are tried too. A cut inside a
  // number can still read: "3 button-down 0 10 2" is a good line with y 2 in place of 20, while "0
  // move 320" fails for want of a y. So the loop does not demand failure, only that a failure has
  // a message and leaves no entries.
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    CInputScript script;
    std::string error;
    if (!script.Parse(whole.substr(0, length), error)) {
      EXPECT_FALSE(error.empty()) << length;
      EXPECT_TRUE(script.GetMessages().empty()) << length;
    }
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string damaged = whole;
    // One byte is spoiled at a time, starting from a fresh copy. Inside the comment line this may
    // do no harm, so again only the failures are looked at: the raw byte must not turn up in the
    // message.
    damaged[at] = static_cast<char>(0xFF);
    CInputScript script;
    std::string error;
    if (!script.Parse(damaged, error)) {
      EXPECT_EQ(error.find('\xFF'), std::string::npos) << "quoted bytes are printable: " << error;
    }
  }
}

TEST(InputScript, SavesThroughAFileAndRefusesAMissingOne)
{
  const std::string path = ScriptFilePath("saved-input-script");
  const CInputScript script = ParsedScript(kEveryEventScript);
  ASSERT_TRUE(script.Save(path));
  CInputScript loaded;
  std::string error;
  ASSERT_TRUE(loaded.Load(path, error)) << error;
  EXPECT_EQ(loaded.Format(), script.Format());
  // Save must leave no ".tmp" file beside the script once it has returned true.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::remove(path.c_str());
  EXPECT_FALSE(loaded.Load(path, error));
  EXPECT_EQ(error, "cannot be opened");
  // Save reports a path it cannot write to by returning false; there is no error text as there is
  // from Load.
  EXPECT_FALSE(script.Save("/nonexistent-folder/input.script"));
}

// Add keeps the rule that Parse enforces, that steps never go down, but by raising the late step
// in place of refusing it: 3 after 7 is stored as 7. Activate and Paint are dropped without a
// word, so four calls leave two entries.
TEST(InputScript, AddKeepsStepsInOrderAndLeavesOutWindowEvents)
{
  CInputScript script;
  SWindowMessage key;
  key.type = EWindowMessage::KeyDown;
  key.keyCode = 1;
  script.Add(7, key);
  script.Add(3, key); // a step before the last is the last
  SWindowMessage focus;
  focus.type = EWindowMessage::Activate;
  script.Add(8, focus);
  SWindowMessage paint;
  paint.type = EWindowMessage::Paint;
  script.Add(8, paint);
  ASSERT_EQ(script.GetMessages().size(), 2u);
  EXPECT_EQ(script.GetMessages()[1].step, 7);
}

TEST_F(SteppedClockTest, StandsStillUntilMovedOnByOneStep)
{
  UseSteppedClock(kScriptStepNanoseconds);
  EXPECT_TRUE(IsSteppedClock());
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart);
  // On the stepped clock a sleep takes no game time: the counter reads the same before and after.
  PlatformSleep(2);
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart);
  const std::uint32_t tick = PlatformTickCount();
  AdvanceSteppedClock();
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart + kScriptStepNanoseconds);
  // A thirtieth of a second is 33.3 ms and the tick count holds whole milliseconds, so a single
  // step shows as 33.
  EXPECT_EQ(PlatformTickCount(), tick + 33u);
  EXPECT_EQ(GetSteppedClockSteps(), 1);
  // The argument does not matter to the stepped clock here: the call moves it by one whole step,
  // not by 5 ms. Without that, a loop that waits for time to pass would never end while the clock
  // stands.
  PlatformSleepOrStep(5);
  EXPECT_EQ(GetSteppedClockSteps(), 2) << "a waiting loop's pause is a step";
  UseSteppedClock(kScriptStepNanoseconds);
  EXPECT_EQ(GetSteppedClockSteps(), 0);
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart) << "a new stepped clock starts again";
  UseSteppedClock(0);
  EXPECT_FALSE(IsSteppedClock());
  EXPECT_EQ(PlatformCounter() / 1000000, PlatformRealCounter() / 1000000);
}

// 30 steps are a second on the millisecond tick count, and each step reads
// as 1/30 s itself when the game's tick turns it into a float.
TEST_F(SteppedClockTest, ThirtyStepsAreASecond)
{
  UseSteppedClock(kScriptStepNanoseconds);
  const std::uint32_t start = PlatformTickCount();
  for (int step = 1; step <= 90; ++step) {
    // The tick count has to come from the nanoseconds added up so far. Adding the rounded 33 ms
    // for each step would give 990 after 30 steps and fall 10 ms behind in every second.
    AdvanceSteppedClock();
    if (step % 30 == 0) {
      EXPECT_EQ(PlatformTickCount() - start, static_cast<std::uint32_t>(step / 30 * 1000)) << step;
    }
  }
  // The division is done in double and narrowed last; the result must be the very float that 1.0f
  // / 30.0f gives, hence EXPECT_EQ and no tolerance.
  EXPECT_EQ(static_cast<float>(static_cast<double>(kScriptStepNanoseconds) / 1e9), 1.0f / 30.0f);
}

TEST_F(SteppedClockTest, ScriptedWindowDeliversEachStepsMessagesAsTheClockMovesOn)
{
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(ParsedScript("Tavrel Input Script 1\n0 move 1 1\n0 move 2 2\n2 key-down Escape\n"));
  ASSERT_TRUE(window.Create("Tavrel"));
  EXPECT_TRUE(window.IsForeground());
  // Step 0 brings the activation and both moves, step 1 nothing and step 2 the key. The script has
  // no close of its own, so the window adds one at step 3, one step after the last entry. The
  // fifth pass looks at step 4, and the clock then moves on to step 5, which is why GetStep says 4
  // while the counter is five steps on.
  const auto passes = PumpPasses(window, 5);
  ASSERT_EQ(passes[0].size(), 3u);
  EXPECT_EQ(passes[0][0].type, EWindowMessage::Activate) << "the window starts active";
  EXPECT_TRUE(passes[0][0].active);
  EXPECT_EQ(passes[0][2].x, 2);
  EXPECT_TRUE(passes[1].empty());
  ASSERT_EQ(passes[2].size(), 1u);
  EXPECT_EQ(passes[2][0].keyCode, 1);
  ASSERT_EQ(passes[3].size(), 1u);
  EXPECT_EQ(passes[3][0].type, EWindowMessage::Close) << "a step after the script's end";
  EXPECT_TRUE(passes[4].empty()) << "one close only";
  EXPECT_EQ(window.GetStep(), 4) << "the step of the last look";
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart + 5 * kScriptStepNanoseconds) << "the window never moved it";
}

// Pumped again within a step (the music's pump in a tick), the window has
// nothing new: a press and its release a step apart reach two ticks, each
// message once, and the clock moves only with the main loop.
TEST_F(SteppedClockTest, ScriptedWindowDeliversEachMessageOnceHoweverOftenItIsPumped)
{
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(
      ParsedScript("Tavrel Input Script 1\n1 button-down 0 5 5\n2 button-up 0 5 5\n2 move 6 6\n4 key-down Escape\n"));
  // Each pass empties the window three times with the clock standing still. A window that moved
  // its script on at every look, and not by the clock, would bring the release in the same pass as
  // the press.
  const auto passes = PumpPasses(window, 6, 3);
  EXPECT_EQ(passes[0].size(), 1u) << "the activation only";
  ASSERT_EQ(passes[1].size(), 1u);
  EXPECT_EQ(passes[1][0].type, EWindowMessage::ButtonDown);
  ASSERT_EQ(passes[2].size(), 2u);
  EXPECT_EQ(passes[2][0].type, EWindowMessage::ButtonUp);
  EXPECT_EQ(passes[2][1].x, 6);
  EXPECT_TRUE(passes[3].empty());
  ASSERT_EQ(passes[4].size(), 1u);
  EXPECT_EQ(passes[4][0].type, EWindowMessage::KeyDown);
  ASSERT_EQ(passes[5].size(), 1u);
  EXPECT_EQ(passes[5][0].type, EWindowMessage::Close);
  EXPECT_EQ(GetSteppedClockSteps(), 6);
}

// The game's steps go on while the script's stand: the messages after a wait
// keep their distance from it, however long it held.
TEST_F(SteppedClockTest, ScriptedWindowHoldsTheScriptsStepsUntilTheFileIsThere)
{
  const std::filesystem::path folder = ScriptFilePath("wait-folder");
  std::filesystem::create_directories(folder);
  const std::filesystem::path started = std::filesystem::current_path();
  // The name in a wait-file line is looked for in the current folder, so the test works in a
  // folder of its own, where no "go" can be left from elsewhere.
  std::filesystem::current_path(folder);
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(ParsedScript("Tavrel Input Script 1\n0 move 1 1\n1 wait-file go\n2 move 2 2\n"));
  // The activation and the move come at step 0. From the second pass on, the script stands at its
  // step 1 while the clock goes on to step 6.
  const auto waiting = PumpPasses(window, 6);
  EXPECT_EQ(waiting[0].size(), 2u) << "the activation and the first move";
  for (std::size_t pass = 1; pass < waiting.size(); ++pass) {
    EXPECT_TRUE(waiting[pass].empty()) << pass;
  }
  EXPECT_EQ(window.GetStep(), 1) << "held at the wait";
  EXPECT_EQ(PlatformCounter(), kSteppedClockStart + 6 * kScriptStepNanoseconds) << "while the game's clock ran";
  // Creating the file is enough, even with nothing in it. The unnamed stream closes at the end of
  // this statement, so the file is there before the next look.
  std::ofstream(folder / "go") << "";
  // The script is now five steps behind the clock: it passes the wait at clock step 6, which is
  // still its own step 1. The move written for step 2 comes at clock step 7, and the close at
  // clock step 8.
  const auto after = PumpPasses(window, 3);
  EXPECT_TRUE(after[0].empty()) << "the wait passes at step 1";
  ASSERT_EQ(after[1].size(), 1u);
  EXPECT_EQ(after[1][0].x, 2) << "one step after the wait, as written";
  ASSERT_EQ(after[2].size(), 1u);
  EXPECT_EQ(after[2][0].type, EWindowMessage::Close);
  // The process has to leave the folder before it is removed, and later tests need the folder they
  // started in.
  std::filesystem::current_path(started);
  std::filesystem::remove_all(folder);
}

// A report is no message: the owner's handler hears of it at its step, and
// the messages around it come as written.
TEST_F(SteppedClockTest, ScriptedWindowCallsTheReportHandlerAtTheReportsStep)
{
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(
      ParsedScript("Tavrel Input Script 1\n1 move 1 1\n2 report-windows\n2 move 2 2\n3 report-windows\n"));
  std::vector<std::int64_t> reportSteps;
  // The handler runs inside PeekMessage, while the window looks for what is due, and is given the
  // step of the report. It adds no message to the pass: step 3 holds only a report, so that pass
  // is empty although the handler was called.
  window.SetReportHandler([&reportSteps](std::int64_t step) { reportSteps.push_back(step); });
  const auto passes = PumpPasses(window, 5);
  EXPECT_EQ(reportSteps, (std::vector<std::int64_t>{2, 3}));
  ASSERT_EQ(passes[2].size(), 1u);
  EXPECT_EQ(passes[2][0].x, 2) << "the message after the report, at the same step";
  EXPECT_TRUE(passes[3].empty());
  ASSERT_EQ(passes[4].size(), 1u);
  EXPECT_EQ(passes[4][0].type, EWindowMessage::Close) << "a step after the last report";
}

// A loop that runs the clock without looking at the window holds the
// script's lines back: the window tells how many steps the latest came late.
TEST_F(SteppedClockTest, ScriptedWindowTellsHowLateItsLinesCame)
{
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(ParsedScript("Tavrel Input Script 1\n1 move 1 1\n3 move 2 2\n4 report-windows\n"));
  // Three passes look at steps 0, 1 and 2 and leave the clock at step 3, just before the second
  // move would be seen.
  PumpPasses(window, 3);
  EXPECT_EQ(window.GetMostLateSteps(), 0) << "every line in its own step";
  for (int step = 0; step < 40; ++step) {
    AdvanceSteppedClock();
  }
  // Lateness is only found when the window looks. The clock has gone from step 3 to step 43 by
  // now, so the move is 43 - 3 = 40 steps late. The report due at step 4 can be no more than 39
  // late and does not raise the figure.
  PumpPasses(window, 1);
  EXPECT_EQ(window.GetMostLateSteps(), 40) << "the move of step 3 came at step 43";
}

// A text wait holds the script until a string holding the text is drawn
// after the wait began; what was drawn before it does not count.
TEST_F(SteppedClockTest, ScriptedWindowHoldsTheScriptsStepsUntilTheTextIsDrawn)
{
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow window(ParsedScript("Tavrel Input Script 1\n1 wait-text Ready\n2 move 2 2\n"));
  // Drawn before the window has been pumped, so before the script comes to its wait. If this
  // counted, the wait would pass at once and the script would not be held at step 1 below.
  NoteDrawnText("Ready");
  const auto waiting = PumpPasses(window, 4);
  // Neither string holds "Ready", so drawing something is not enough to end the wait.
  NoteDrawnText("Waiting");
  NoteDrawnText("Not yet");
  const auto still = PumpPasses(window, 2);
  for (const auto& pass : still) {
    EXPECT_TRUE(pass.empty());
  }
  EXPECT_EQ(window.GetStep(), 1) << "held at the wait";
  // The watched text may be just a part of what is drawn. As with a file wait, the script then
  // goes on from its step 1, and the move of step 2 comes one pass later.
  NoteDrawnText("Bea Ready");
  const auto after = PumpPasses(window, 3);
  EXPECT_TRUE(after[0].empty()) << "the wait passes at step 1";
  ASSERT_EQ(after[1].size(), 1u);
  EXPECT_EQ(after[1][0].x, 2);
  EXPECT_FALSE(WasWatchedTextDrawn()) << "the watch ends with the wait";
}

TEST_F(SteppedClockTest, ScriptedWindowDeliversAPostedClose)
{
  UseSteppedClock(kScriptStepNanoseconds);
  // The script's own close is far off at step 100, so a close in the first pass can only be the
  // posted one. It comes after the activation with which the window starts.
  CScriptedWindow window(ParsedScript("Tavrel Input Script 1\n100 close\n"));
  window.PostCloseMessage();
  const auto passes = PumpPasses(window, 1);
  ASSERT_EQ(passes[0].size(), 2u);
  EXPECT_EQ(passes[0][1].type, EWindowMessage::Close);
}

TEST_F(SteppedClockTest, RecordingWindowRecordsTheStepsAReplayDeliversAgain)
{
  auto inner = std::make_unique<CNullWindow>();
  // The recording window takes over the inner one, so this plain pointer is the test's only way to
  // feed it. It must not be used after the recording window is gone at the end of the block.
  CNullWindow* source = inner.get();
  const std::string path = ScriptFilePath("recorded-input-script");
  std::string recordedText;
  {
    CRecordingWindow recording(std::move(inner), path, kScriptStepNanoseconds);
    // Without pacing, the passes do not wait for real time, and the test depends on the stepped
    // clock alone.
    recording.SetPaced(false);
    EXPECT_TRUE(IsSteppedClock()) << "recording runs on the stepped clock";
    SWindowMessage focus;
    focus.type = EWindowMessage::Activate;
    source->Push(focus);
    SWindowMessage move;
    move.type = EWindowMessage::MouseMove;
    move.x = 40;
    move.y = 50;
    source->Push(move);
    // The move is recorded at step 0. These three passes bring the clock to step 3, so the click
    // pushed after them is recorded at step 3.
    PumpPasses(recording, 3);
    SWindowMessage click;
    click.type = EWindowMessage::ButtonDown;
    click.x = 41;
    click.y = 51;
    source->Push(click);
    PumpPasses(recording, 1);
    EXPECT_EQ(PlatformCounter(), kSteppedClockStart + 4 * kScriptStepNanoseconds);
    recording.Destroy();
    recordedText = recording.GetScript().Format();
  }
  CInputScript saved;
  std::string error;
  ASSERT_TRUE(saved.Load(path, error)) << error;
  std::remove(path.c_str());
  EXPECT_EQ(saved.Format(), recordedText);
  ASSERT_EQ(saved.GetMessages().size(), 2u) << "the focus is the window system's, not the player's";
  EXPECT_EQ(saved.GetMessages()[0].step, 0);
  EXPECT_EQ(saved.GetMessages()[1].step, 3);

  // The recording left the clock at step 4. Starting it again puts it at step 0, so that the
  // passes of the replay match the recorded steps.
  UseSteppedClock(kScriptStepNanoseconds);
  CScriptedWindow replay(std::move(saved));
  const auto passes = PumpPasses(replay, 4);
  // The replay window brings its own activation, so the move is second here, though the recorded
  // focus was left out of the script. Its closing message is due at step 4, after the last of
  // these passes.
  ASSERT_EQ(passes[0].size(), 2u);
  EXPECT_EQ(passes[0][1].x, 40);
  ASSERT_EQ(passes[3].size(), 1u);
  EXPECT_EQ(passes[3][0].type, EWindowMessage::ButtonDown);
  EXPECT_EQ(passes[3][0].x, 41);
}

TEST_F(SteppedClockTest, RecordingWindowKeepsPaceWithTheWallClock)
{
  // Pacing is on unless it is turned off, as the test above does.
  CRecordingWindow recording(std::make_unique<CNullWindow>(), ScriptFilePath("paced-input-script"),
                             kScriptStepNanoseconds);
  // The wall clock has to be read through PlatformRealCounter, since PlatformCounter shows the
  // stepped clock while recording.
  const std::int64_t start = PlatformRealCounter();
  PumpPasses(recording, 4);
  // Three steps are about 100 ms; the test takes 1 ms off as tolerance. Only a lower bound is
  // checked, as a busy machine may take longer.
  EXPECT_GE(PlatformRealCounter() - start, 3 * kScriptStepNanoseconds - 1000000) << "the fourth look at step 3";
  recording.Destroy();
  std::remove(ScriptFilePath("paced-input-script").c_str());
}

} // namespace
