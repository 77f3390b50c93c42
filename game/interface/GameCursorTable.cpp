/*
 * Keeps one table of cursor sequences, filled by LoadGameCursorTable and emptied on an engine
 * state reset; lookups by name or by index fall back to entry 0.
 */
#include "game/interface/GameCursorTable.h"

#include "core/EngineState.h"
#include "graphics/Sequence.h"
#include "items/ResourceTableLoaders.h"

namespace
{
constexpr const char* kGameCursorTitle = "Mouse Cursors";
constexpr const char* kGameCursorFolder = "Interface/Game Cursors";

const bool kGameCursorTableResetAdded = AddEngineStateReset([] { GetGameCursorTable().DeleteObjects(); });
} // namespace

CSequenceTable& GetGameCursorTable()
{
  static CSequenceTable table(kGameCursorFolder);
  return table;
}

int LoadGameCursorTable()
{
  CSequenceTable& table = GetGameCursorTable();
  const int count = LoadSequenceTable(table, kGameCursorTitle, kGameCursorFolder);
  for (int i = 0; i < count; ++i) {
    // The result is dropped: the call is here to load the sequence now instead of at its first
    // use.
    table.GetSequence(i);
  }
  return count;
}

int FindGameCursor(const char* name)
{
  const int index = GetGameCursorTable().Find(name);
  return index >= 0 ? index : 0;
}

CSequence* GetGameCursor(int index)
{
  CSequenceTable& table = GetGameCursorTable();
  // Entry 0 is the fallback below, so an empty table has to be turned away first.
  if (table.GetEntryCount() == 0) {
    return nullptr;
  }
  // With 5 entries, both -1 and 5 give entry 0.
  return table.GetSequence(index >= 0 && index < table.GetEntryCount() ? index : 0);
}
