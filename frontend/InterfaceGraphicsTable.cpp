#include "frontend/InterfaceGraphicsTable.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "graphics/FrameFile.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/ScreenDepth.h"

namespace
{
constexpr const char* kInterfaceGraphicsTitle = "Interface Graphics";
constexpr const char* kInterfaceGraphicsFolder = "Interface/Screens";
// The load step that keeps 8-bit alpha as runs.
constexpr int kAlphaRunsStep = 8;

const bool kInterfaceGraphicsResetAdded = AddEngineStateReset([] { GetInterfaceGraphicsTable().DeleteObjects(); });
} // namespace

CFrameTable& GetInterfaceGraphicsTable()
{
  static CFrameTable table(nullptr, kInterfaceGraphicsFolder);
  return table;
}

int LoadInterfaceGraphicsTable(int convertStep)
{
  CFrameLoadSteps steps;
  steps.AddStep(convertStep);
  steps.AddStep(kAlphaRunsStep);
  CFrameTable& table = GetInterfaceGraphicsTable();
  table.SetLoadSteps(steps);
  const char* cached = GetFrameExtension();
  // The screens' pictures sit in the folder itself: its sub-folders belong to
  // the screens' own sequences.
  return table.FillFromFolder(kInterfaceGraphicsTitle, kInterfaceGraphicsFolder,
                              CResourceFolderSearch::Extension("tga", cached != nullptr ? cached : "", true));
}
