#pragma once
// The loaders that fill a frame table and a sequence table from a folder (the
// ground textures, the game's sequences, the item pictures). Each registers
// the table under its title; nothing is loaded until an entry is used.

class CFrameTable;
class CSequenceTable;

// Entries: the folder's ".tga" images (or, when it has none, the frame files
// of the screen depth below "Cache"). Answers the entry count.
int LoadFrameTable(CFrameTable& table, const char* title, const char* folder);
// Entries: the folder's sequences, each a folder "-<name>" of images with its
// "Properties.txt" (or the sequence files of the screen depth below "Cache").
int LoadSequenceTable(CSequenceTable& table, const char* title, const char* folder);
