/*
 * Owns the one shared table of minimap pictures, built at first access and filled separately by
 * the loader.
 */
#include "missions/MinimapFrameTable.h"

#include "core/EngineState.h"
#include "graphics/FrameTable.h"
#include "items/ResourceTableLoaders.h"

namespace
{
constexpr const char* kMinimapFramesTitle = "Minimap Frames";
constexpr const char* kMinimapFramesFolder = "Levels";

// After a reset the table is still there but empty, and its pictures have to be loaded again.
const bool kMinimapFrameTableResetAdded = AddEngineStateReset([] { GetMinimapFrameTable().DeleteObjects(); });
} // namespace

CFrameTable& GetMinimapFrameTable()
{
  static CFrameTable table(nullptr, kMinimapFramesFolder);
  return table;
}

int LoadMinimapFrameTable()
{
  return LoadFrameTable(GetMinimapFrameTable(), kMinimapFramesTitle, kMinimapFramesFolder);
}
