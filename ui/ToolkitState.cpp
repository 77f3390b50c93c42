#include "ui/ToolkitState.h"

#include "core/EngineState.h"
#include "ui/JWindow.h"

SToolkitState& GetToolkitState()
{
  static SToolkitState state;
  return state;
}

void DeleteClosedWindows()
{
  // A window's destructor may close further windows: take the list each round.
  std::vector<CJWindow*>& closed = GetToolkitState().closedWindows;
  while (!closed.empty()) {
    std::vector<CJWindow*> batch;
    batch.swap(closed);
    for (CJWindow* window : batch) {
      delete window;
    }
  }
}

namespace
{
void ResetToolkitState()
{
  DeleteClosedWindows();
  GetToolkitState() = SToolkitState{};
}

const bool kToolkitStateResetAdded = AddEngineStateReset(&ResetToolkitState);
} // namespace
