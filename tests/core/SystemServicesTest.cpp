/*
 * Exercises services that touch the running system: clocks and waits, the module path and current
 * folder, starting a program, message boxes and process exit, together with integer
 * multiply-divide arithmetic. Where timing matters the bounds are loose, so that a busy machine
 * doesn't fail them. Message box calls are observed by installing RecordBox as the hook; it stores
 * its arguments in g_lastBox, which the test reads afterwards.
 */
#include "core/SystemServices.h"
#include "core/ErrorReporting.h"
#include "core/MulDiv.h"
#include "core/Timing.h"
#include "platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

struct SMulDivCase {
  int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne)
{
  // The failure value -1 is also a possible quotient, so a caller can't tell the two apart by the
  // result alone. 2000000000 * 2 exceeds a 32-bit int: dividing by 1 fails, while dividing by 2
  // brings it back into range.
  const SMulDivCase cases[] = {
      {10, 3, 4, 8},   // 7.5 rounds up
      {-10, 3, 4, -8}, // -7.5 rounds away from zero
      {10, -3, 4, -8},
      {10, 3, -4, -8},
      {-10, -3, -4, -8},
      {7, 1, 2, 4},
      {5, 1, 3, 2}, // 1.67
      {4, 1, 3, 1}, // 1.33
      {0, 5, 7, 0},
      {100, 100, 0, -1},              // zero denominator
      {2000000000, 2, 1, -1},         // does not fit
      {2000000000, 2, 2, 2000000000}, // the intermediate has 64 bits
  };
  for (const SMulDivCase& entry : cases) {
    EXPECT_EQ(MulDiv(entry.number, entry.numerator, entry.denominator), entry.expected)
        << entry.number << " * " << entry.numerator << " / " << entry.denominator;
  }
  // The result is 3 * 2^4 / 2 = 24. A shift of 36 gives the same, as 36 modulo 32 is 4.
  EXPECT_EQ(MulDivPow2(3, 2, 4), 24);
  EXPECT_EQ(MulDivPow2(3, 2, 36), 24); // the shift is taken modulo 32
  EXPECT_EQ(MulDivInt(9, 2, 3), 6);
}

TEST(Timing, OneFrequencyApartIsOneSecond)
{
  const double frequency = static_cast<double>(ReadPerformanceFrequency());
  const std::int64_t first = ReadPerformanceCounter();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Counter ticks divided by ticks per second give seconds. The lower bound sits just under the 20
  // ms slept, and the upper one allows for a late wake-up.
  const double seconds = static_cast<double>(ReadPerformanceCounter() - first) / frequency;
  EXPECT_GE(seconds, 0.019);
  EXPECT_LT(seconds, 5.0);
}

TEST(WaitMilliseconds, ZeroReturnsAtOnceAndAShortWaitWaits)
{
  const auto start = std::chrono::steady_clock::now();
  WaitMilliseconds(0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
  WaitMilliseconds(15);
  // The millisecond count may tick just after the start.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(14));
}

TEST(Paths, FolderPartEndsAfterTheLastSeparator)
{
  // The length includes the separator, so that many characters from the start form a folder to
  // which a file name can be appended.
  EXPECT_EQ(FolderPartLength("C:\\Games\\X\\run.exe"), std::strlen("C:\\Games\\X\\"));
  EXPECT_EQ(FolderPartLength("/opt/tavrel/tavrel"), std::strlen("/opt/tavrel/"));
  EXPECT_EQ(FolderPartLength("a\\b/c"), std::strlen("a\\")); // a backslash wins over a later slash
  EXPECT_EQ(FolderPartLength("tavrel"), 0u);
}

TEST(Paths, ModulePathAndTempFolder)
{
  char path[4096];
  ASSERT_TRUE(GetModulePath(path, sizeof path));
  EXPECT_EQ(path[0], '/');
  // Four bytes can't hold the test program's path. The call must fail and leave an empty string,
  // not a cut path.
  char tiny[4];
  EXPECT_FALSE(GetModulePath(tiny, sizeof tiny));
  EXPECT_EQ(tiny[0], '\0');
  char temp[4096];
  EXPECT_TRUE(GetTempFolder(temp, sizeof temp));
  EXPECT_EQ(temp[std::strlen(temp) - 1], '/');
}

TEST(Paths, CurrentFolderBecomesTheExecutablesFolder)
{
  char original[4096];
  ASSERT_NE(getcwd(original, sizeof original), nullptr);
  // Starting from the root keeps the check from passing merely because the tests were launched in
  // the executable's folder.
  ASSERT_EQ(chdir("/"), 0);
  SetCurrentFolderToModule();
  char module[4096];
  ASSERT_TRUE(GetModulePath(module, sizeof module));
  char now[4096];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  // getcwd gives no trailing slash here, while the folder part keeps its separator, so one is
  // added before comparing.
  EXPECT_EQ(std::string(now) + "/", std::string(module, FolderPartLength(module)));
  // The current folder belongs to the whole process, so it is put back for later tests.
  ASSERT_EQ(chdir(original), 0);
}

TEST(RunProgram, PassesTheArgumentUntouchedWithoutAShell)
{
  const std::string output = testing::TempDir() + "run_program_output.txt";
  // A file left by an earlier run would look as if a shell had run the "touch".
  std::remove(output.c_str());
  // Quotes, blanks and shell characters reach the program as one argument.
  const std::string argument = "\"a b\"; touch " + output;
  EXPECT_TRUE(RunProgram("/bin/echo", argument.c_str(), 1));
  EXPECT_FALSE(RunProgram("/nonexistent/program", nullptr, 0));
  EXPECT_FALSE(RunProgram("", nullptr, 0));
  // Gives a shell, had one been started, time to create the file before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(access(output.c_str(), F_OK), 0) << "a shell ran the argument";
}

struct SBoxCall {
  std::string title;
  std::string text;
  EMessageBoxButtons buttons = EMessageBoxButtons::Ok;
  bool okIsDefault = true;
};
SBoxCall g_lastBox;

bool RecordBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons, bool okIsDefault)
{
  // Answering with okIsDefault makes the result of AskOkCancel predictable: false for the palette
  // question, true for "Go on?".
  g_lastBox = SBoxCall{title, text, buttons, okIsDefault};
  return okIsDefault;
}

TEST(ErrorReporting, QuestionsAnswerTheirDefaultButton)
{
  SetMessageBoxHook(RecordBox);
  EXPECT_FALSE(AskOkCancel("BAD PALETTE", "Rebuild?", false));
  EXPECT_EQ(g_lastBox.buttons, EMessageBoxButtons::OkCancel);
  EXPECT_TRUE(AskOkCancel("Question", "Go on?", true));
  ShowMessageBox("Error", "Plain");
  EXPECT_EQ(g_lastBox.buttons, EMessageBoxButtons::Ok);
  EXPECT_EQ(g_lastBox.title, "Error");
}

TEST(ErrorReporting, QuestionsLetTheDisplayMakeRoom)
{
  // Static locals can be used in the lambdas without a capture.
  static int begins = 0;
  static int ends = 0;
  SetMessageBoxHook(RecordBox);
  SetSystemDialogHooks({[] { ++begins; }, [] { ++ends; }});
  AskOkCancel("Question", "Go on?", true);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST(ErrorReporting, HeadlessBoxesPrintAndAnswerTheDefault)
{
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AskOkCancel("Title", "Cancel is the default", false));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Title"), std::string::npos);
  EXPECT_NE(printed.find("Cancel is the default"), std::string::npos);
}

TEST(ErrorReportingDeathTest, FatalErrorShowsTheBoxAndExitsWithMinusOne)
{
  // The statement runs in a child process, so the test program survives the exit. An exit status
  // keeps only the low eight bits, which turns -1 into 255; the pattern is matched against the
  // child's stderr.
  EXPECT_EXIT(FatalError("FATAL ERROR", "Can't allocate my window"), testing::ExitedWithCode(255),
              "FATAL ERROR.*Can't allocate my window");
}

} // namespace
