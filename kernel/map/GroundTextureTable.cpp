/*
 * Hands out one frame table: the program's own, built on first use, unless a replacement pointer
 * is set. The engine state reset drops that pointer before it empties the program's table, so a
 * replacement's objects are not deleted here.
 */
#include "kernel/map/GroundTextureTable.h"

#include "core/EngineState.h"
#include "graphics/FrameTable.h"
#include "kernel/map/GroundTextureFrame.h"

namespace
{

CFrameTable& ProgramTable()
{
  static CFrameTable table(CGroundTextureFrame::GetStaticClassInfo(), "Textures");
  return table;
}

CFrameTable* g_tableInUse = nullptr;

void ResetGroundTextureTable()
{
  g_tableInUse = nullptr;
  ProgramTable().DeleteObjects();
}

const bool kGroundTextureTableResetAdded = AddEngineStateReset(&ResetGroundTextureTable);

} // namespace

CFrameTable& GetGroundTextureTable()
{
  return g_tableInUse != nullptr ? *g_tableInUse : ProgramTable();
}

void SetGroundTextureTableForTesting(CFrameTable* table)
{
  g_tableInUse = table;
}
