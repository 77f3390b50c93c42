#pragma once
// The layer game's ground-texture table: the frame table (folder "Textures")
// whose entries terrains copy by name into their texture lists; frames
// without a description load as CGroundTextureFrame. A first version: the
// table itself; filling it from the folder at start-up and its load steps
// come with the layer game's resource tables.

class CFrameTable;

CFrameTable& GetGroundTextureTable();
// Tests put a table of their own in its place; null restores the program's.
void SetGroundTextureTableForTesting(CFrameTable* table);
