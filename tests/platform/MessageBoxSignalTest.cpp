// A message box open while a close signal (SIGINT, SIGTERM) comes: the wait
// for it ends, the box's program with it, and the signal is left for the main
// loop, which then closes the game.

#include "platform/PlatformMessageBox.h"
#include "platform/PlatformSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

std::atomic<bool> g_boxShown{false};
std::atomic<bool> g_boxHelperEnded{false};

// Stands in for a box shown by a helper program (as zenity shows SDL's): the
// box stays until its program ends; OK when it ends by itself.
int BoxOfAHelperProgram(const std::string&, const std::string&, EMessageBoxButtons, EMessageBoxIcon, bool)
{
  g_boxShown = true;
  const pid_t helper = fork();
  if (helper == 0) {
    execlp("sleep", "sleep", "120", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(helper, &status, 0);
  g_boxHelperEnded = WIFSIGNALED(status);
  return WIFEXITED(status) ? 1 : -1;
}

class PlatformMessageBoxSignal : public testing::Test
{
protected:
  void SetUp() override
  {
    InstallCloseSignals();
    while (TakeCloseSignal()) {
    }
    g_boxShown = false;
    g_boxHelperEnded = false;
    SetPlatformBoxShower(&BoxOfAHelperProgram);
  }
  void TearDown() override
  {
    SetPlatformBoxShower(nullptr);
    while (TakeCloseSignal()) {
    }
  }
};

TEST_F(PlatformMessageBoxSignal, ACloseSignalEndsAnOpenBoxAndStaysPendingForTheMainLoop)
{
  std::thread signaller([] {
    while (!g_boxShown) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(getpid(), SIGTERM);
  });
  testing::internal::CaptureStderr();
  const bool answer =
      ShowPlatformMessageBox("Question", "Go on?", EMessageBoxButtons::OkCancel, EMessageBoxIcon::Warning, false);
  const std::string printed = testing::internal::GetCapturedStderr();
  signaller.join();
  EXPECT_FALSE(answer) << "the default, Cancel";
  EXPECT_TRUE(g_boxHelperEnded) << "the box's program was ended";
  EXPECT_NE(printed.find("[Question] Go on?"), std::string::npos);
  EXPECT_TRUE(TakeCloseSignal());
  EXPECT_FALSE(TakeCloseSignal());
}

TEST_F(PlatformMessageBoxSignal, WithACloseSignalPendingNoBoxOpens)
{
  kill(getpid(), SIGINT);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ShowPlatformMessageBox("Note", "Saved.", EMessageBoxButtons::Ok, EMessageBoxIcon::None, true));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(g_boxShown);
  EXPECT_TRUE(TakeCloseSignal());
}

} // namespace
