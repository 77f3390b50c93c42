#pragma once
// The window toolkit's cursor table: the sequences the toolkit shows as the
// mouse cursor over its windows (arrow, text, moving, resizing and page
// cursors), filled by the game's preload. An empty slot shows the toolkit's
// default arrow.

class CSequence;

constexpr int kToolkitCursorSlots = 23;

// Null for an empty slot or an index out of range.
CSequence* GetToolkitCursor(int index);
// Ignored for an index out of range; the table does not own the sequence.
void SetToolkitCursor(int index, CSequence* cursor);
