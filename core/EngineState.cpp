#include "core/EngineState.h"

#include "core/ApplicationShell.h"
#include "core/ArchiveTree.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/PathResolver.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformWindow.h"

#include <vector>

namespace
{

std::vector<EngineStateReset>& Resets()
{
  static std::vector<EngineStateReset> resets;
  return resets;
}

void ResetCoreState()
{
  UnmountArchives();
  CloseFileAccessLog();
  ForgetResolvedPaths();
  SetBaseFolder(".");
  SetCommandLine("");
  SetGameWindow(nullptr);
  SetWindowState(false, false);
  SetMessageBoxHook(nullptr);
  SetSystemDialogHooks(SSystemDialogHooks{});
  GetKeyboardState().SetCharacterHook(nullptr);
  GetKeyboardState().Clear(true);
  GetMouseState() = CMouseState{};
}

const bool kCoreResetAdded = AddEngineStateReset(&ResetCoreState);

} // namespace

bool AddEngineStateReset(EngineStateReset reset)
{
  Resets().push_back(reset);
  return true;
}

void ResetEngineState()
{
  const std::vector<EngineStateReset>& resets = Resets();
  for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) {
    (*reset)();
  }
}
