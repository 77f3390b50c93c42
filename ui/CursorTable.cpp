/*
 * Holds the cursor pointers in one file-local array that both accessors bounds-check, and
 * registers a function that nulls every slot on an engine state reset.
 */
#include "ui/CursorTable.h"

#include "core/EngineState.h"

namespace
{
CSequence* g_cursors[kToolkitCursorSlots] = {};

void ClearCursorTable()
{
  for (CSequence*& cursor : g_cursors) {
    cursor = nullptr;
  }
}

// The constant exists for its initialiser, which registers the clearing during static
// initialisation.
const bool kCursorTableResetAdded = AddEngineStateReset(&ClearCursorTable);
} // namespace

CSequence* GetToolkitCursor(int index)
{
  return index >= 0 && index < kToolkitCursorSlots ? g_cursors[index] : nullptr;
}

void SetToolkitCursor(int index, CSequence* cursor)
{
  if (index >= 0 && index < kToolkitCursorSlots) {
    g_cursors[index] = cursor;
  }
}
