#include "game/ProgramMain.h"

#include "core/ContentLog.h"
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "frontend/hooks/MissionFlow.h"
#include "platform/InputScript.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformWindow.h"
#include "platform/RecordingWindow.h"
#include "platform/ScriptedWindow.h"
#include "ui/JWindow.h"
#include "ui/WindowTreeWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{

// One game step of 1/30 s in the clock's nanoseconds: a replay's every tick
// runs exactly one update of 1/30 s.
constexpr std::int64_t kInputStepNanoseconds = kThirtiethSecondNanoseconds;

std::string JoinArguments(int argc, char** argv)
{
  std::string commandLine;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) {
      commandLine += ' ';
    }
    commandLine += argv[index];
  }
  return commandLine;
}

const char* NonEmptyEnvironment(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The game makes its own folder the current one before it reads a file: a
// path given relative to where it was started is made whole first.
std::string AbsolutePath(const char* path)
{
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return error ? std::string(path) : whole.string();
}

// The shared generators may have been seeded by the system's clock before
// the stepped clock started: they start again from its tick count, so that a
// replay draws the same numbers.
void SeedRandomsFromTickCount()
{
  GetSharedRandom().Seed(GetTickCount());
  GetSharedFloatRandom().Seed(GetTickCount());
}

// What the windows do not show of play: whether the game is paused, and
// its clock, which stands while it is; how many presses and keys no window
// took; the most steps a line of the script came late; and the mission time
// the game shows, which on a network client (whose own clock never runs) is
// the host's.
std::string GameStateLine(CGameApplication& application, const CJWindow& root, std::int64_t lateSteps)
{
  const auto* screen = dynamic_cast<const CJScreenWindow*>(&root);
  CMissionFlow* flow = GetMissionFlow();
  char line[224];
  std::snprintf(line, sizeof line,
                "game paused=%d time=%.3f untaken-presses=%d untaken-keys=%d late-steps=%lld mission-time=%.3f\n",
                application.IsPaused() ? 1 : 0, static_cast<double>(application.GetGameTime()),
                screen != nullptr ? screen->GetUntakenPresses() : 0, GetKeyboardState().GetUntakenKeys(),
                static_cast<long long>(lateSteps),
                flow != nullptr ? static_cast<double>(flow->GetDisplayedMissionTime()) : 0.0);
  return line;
}

// A report before the toolkit's root exists (or after it is gone) says so,
// so that the reader still finds every step it asked for.
void ReportWindowTree(const std::string& path, std::int64_t step, std::int64_t lateSteps)
{
  CGameApplication* application = GetApplication();
  const auto* root = application != nullptr ? dynamic_cast<const CJWindow*>(application->GetRootWindow()) : nullptr;
  if (root != nullptr) {
    CWindowTreeWriter::Append(path, step, *root, GameStateLine(*application, *root, lateSteps));
    return;
  }
  if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
    std::fprintf(file, "step %lld\nno window tree\n\n", static_cast<long long>(step));
    std::fclose(file);
  }
}

int ReplayInputScript(const std::string& commandLine, const char* path, LoadGameDataFunction loadGameData)
{
  CInputScript script;
  std::string error;
  if (!script.Load(AbsolutePath(path), error)) {
    std::fprintf(stderr, "The input script \"%s\" cannot be played: %s\n", QuoteContent(path).c_str(), error.c_str());
    return kStartRefusedExitCode;
  }
  auto window = std::make_unique<CScriptedWindow>(std::move(script));
  if (const char* treePath = NonEmptyEnvironment(kWindowTreeVariable)) {
    // The window calls its own handler: it outlives every call.
    const CScriptedWindow* scripted = window.get();
    window->SetReportHandler([path = AbsolutePath(treePath), scripted](std::int64_t step) {
      ReportWindowTree(path, step, scripted->GetMostLateSteps());
    });
  }
  UseSteppedClock(kInputStepNanoseconds);
  SeedRandomsFromTickCount();
  return ApplicationMain(commandLine.c_str(), std::move(window), "null", loadGameData);
}

int RecordInput(const std::string& commandLine, const char* path, LoadGameDataFunction loadGameData)
{
  auto window =
      std::make_unique<CRecordingWindow>(CreatePlatformWindow("sdl"), AbsolutePath(path), kInputStepNanoseconds);
  SeedRandomsFromTickCount();
  return ApplicationMain(commandLine.c_str(), std::move(window), "sdl", loadGameData);
}

} // namespace

int RunProgram(int argc, char** argv, LoadGameDataFunction loadGameData)
{
  const std::string commandLine = JoinArguments(argc, argv);
  const char* scriptPath = NonEmptyEnvironment(kInputScriptVariable);
  const char* recordPath = NonEmptyEnvironment(kRecordInputVariable);
  if (scriptPath != nullptr && recordPath != nullptr) {
    std::fprintf(stderr, "%s and %s cannot be set together: a run either replays a script or records one.\n",
                 kInputScriptVariable, kRecordInputVariable);
    return kStartRefusedExitCode;
  }
  if (scriptPath != nullptr) {
    return ReplayInputScript(commandLine, scriptPath, loadGameData);
  }
  if (recordPath != nullptr) {
    return RecordInput(commandLine, recordPath, loadGameData);
  }
  return ApplicationMain(commandLine.c_str(), "sdl", loadGameData);
}
