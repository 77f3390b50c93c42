#pragma once
// The game cursors ("Mouse Cursors"): the sequences of "Interface/Game
// Cursors" the playfield shows as the mouse cursor (the scroll arrows, the
// vision cursor and the cursor handler's choices). The host names them to a
// player by index.

class CSequence;
class CSequenceTable;

CSequenceTable& GetGameCursorTable();
// Fills the table from its folder and loads every cursor; the entry count.
int LoadGameCursorTable();
// The index of the cursor of that name; 0 when the table has none.
int FindGameCursor(const char* name);
// The cursor at the index, loaded on first use; an index beyond the table
// (a peer's message) gives entry 0. Null while the table is empty.
CSequence* GetGameCursor(int index);
