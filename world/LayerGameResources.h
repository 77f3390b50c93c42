#pragma once
// The layer game's shared resources that every map uses: the animated
// textures, the water-warp effects and the nineteen mouse cursors, beside
// the tables other folders own (sequences, ground textures, models, dialog
// scripts, surface types, the level sound bank). Each table lists its
// folder's files at start-up and loads an entry the first time it is used;
// the loaders here fill each kind of table from its folder.

class CDialogScriptTable;
class CModel;
class CModelTable;
class CObjectFileTable;
class CRotationSequence;
class CSequence;
class CSequenceTable;

CSequenceTable& GetAnimatedTextureTable();
// The water-warp effect frames (".txt" object files of CWaterWarpEffectFrame).
CObjectFileTable& GetWaterWarpEffectTable();

// The folder loaders; each registers the table under the title and answers
// the entry count. Models and animated textures take every file (a folder of
// sources counts as one), the others one extension; each falls back to the
// cache files below "Cache" when its folder holds none.
int LoadModelFolder(CModelTable& table, const char* title, const char* folder);
int LoadAnimatedTextureFolder(CSequenceTable& table, const char* title, const char* folder);
int LoadDialogScriptFolder(CDialogScriptTable& table, const char* title, const char* folder);
int LoadWaterWarpEffectFolder(CObjectFileTable& table, const char* title, const char* folder);

// The first model of the model table, among those already loaded, that holds
// the sequence; outIndex gets the sequence's index in it. Null when none does.
CModel* FindModelOfSequence(const CRotationSequence* sequence, int* outIndex);

// The mouse cursors, in the order they load from "Interface/Cursors".
constexpr int kLayerGameCursorCount = 19;
const char* GetLayerGameCursorName(int index);
// The cursor's slot in the window toolkit's cursor table.
int GetLayerGameCursorSlot(int index);
CSequence& GetLayerGameCursor(int index);
// Loads every cursor and files it in the toolkit's cursor table; "Pointer"
// becomes the mouse's cursor.
void LoadLayerGameCursors();
// Reads a sequence from its cache file, building the cache from the images
// of folder/-name when that fails; true when it has frames.
bool LoadSequenceFromFolder(CSequence& sequence, const char* folder, const char* name);
