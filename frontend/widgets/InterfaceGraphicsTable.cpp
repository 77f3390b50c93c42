#include "frontend/widgets/InterfaceGraphicsTable.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "graphics/FrameFile.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/ScreenDepth.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kInterfaceGraphicsTitle = "Interface Graphics";
constexpr const char* kInterfaceGraphicsFolder = "Interface/Screens";
constexpr const char* kInterfaceFramesFolder = "Interface/Frames";
// The load step that keeps 8-bit alpha as runs.
constexpr int kAlphaRunsStep = 8;

const bool kInterfaceGraphicsResetAdded = AddEngineStateReset([] { GetInterfaceGraphicsTable().DeleteObjects(); });
// A filled frame table keeps its folder: the next test names its own entries
// below the base folder again.
const bool kInterfaceFramesResetAdded = AddEngineStateReset([] {
  GetInterfaceFrameTable().SetEntries(nullptr, 0);
  GetInterfaceFrameTable().SetFolder("");
});

void SetInterfaceLoadSteps(CFrameTable& table, int convertStep)
{
  CFrameLoadSteps steps;
  steps.AddStep(convertStep);
  steps.AddStep(kAlphaRunsStep);
  table.SetLoadSteps(steps);
}
} // namespace

CFrameTable& GetInterfaceGraphicsTable()
{
  static CFrameTable table(nullptr, kInterfaceGraphicsFolder);
  return table;
}

int LoadInterfaceGraphicsTable(int convertStep)
{
  CFrameTable& table = GetInterfaceGraphicsTable();
  SetInterfaceLoadSteps(table, convertStep);
  const char* cached = GetFrameExtension();
  // The screens' pictures sit in the folder itself: its sub-folders belong to
  // the screens' own sequences.
  return table.FillFromFolder(kInterfaceGraphicsTitle, kInterfaceGraphicsFolder,
                              CResourceFolderSearch::Extension("tga", cached != nullptr ? cached : "", true));
}

int LoadInterfaceFrameTable()
{
  // The table's own load steps (each frame converted for the screen as it
  // loads) and its own lookup: the names are given, not a folder fill.
  const char* cached = GetFrameExtension();
  const std::vector<std::string> found =
      CResourceFolderSearch::Extension("tga", cached != nullptr ? cached : "", false).Collect(kInterfaceFramesFolder);
  std::vector<const char*> names;
  names.reserve(found.size());
  for (const std::string& name : found) {
    names.push_back(name.c_str());
  }
  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  table.SetFolder(kInterfaceFramesFolder);
  table.SetEntries(names.data(), static_cast<int>(names.size()));
  return table.GetEntryCount();
}
