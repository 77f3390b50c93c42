#pragma once
// The layer game's ground-texture table: the frame table (folder "Textures")
// whose entries terrains copy by name into their texture lists; frames
// without a description load as CGroundTextureFrame. The layer game's
// preload fills it from the folder at start-up and sets its load steps.

class CFrameTable;

CFrameTable& GetGroundTextureTable();
// Tests put a table of their own in its place; null restores the program's.
void SetGroundTextureTableForTesting(CFrameTable* table);
