/*
 * Owns the layer game's shared cursors, animated textures and water-warp effects, and fills
 * resource tables from their folders. The owned objects are function-local statics, built on the
 * first call and handed out by reference, so callers share one instance. LoadLayerGameCursors
 * gives the addresses of its sequences to the toolkit and the mouse; ResetLayerGameResources,
 * registered as an engine state reset, takes them back before it clears the sequences and empties
 * the two tables.
 */
#include "world/LayerGameResources.h"

#include "core/EngineState.h"
#include "core/MouseState.h"
#include "core/ObjectFileTable.h"
#include "core/RebuildableCacheScope.h"
#include "core/ResourceFolderSearch.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/Model.h"
#include "graphics/MouseCursor.h"
#include "graphics/Sequence.h"
#include "rules/DialogScript.h"
#include "ui/CursorTable.h"

#include <array>

namespace
{

constexpr const char* kCursorFolder = "Interface/Cursors";

// A row's position in kCursors is the index the accessors take, which can differ from the toolkit
// slot: index 2, "Moving Cursor", goes to slot 6.
struct SCursorRecord {
  const char* name;
  int slot;
};

// Load order, and where the toolkit shows each; slots 15, 17, 19 and 21 keep
// the toolkit's default arrow.
constexpr SCursorRecord kCursors[kLayerGameCursorCount] = {
    {"Pointer", 0},
    {"Text Cursor", 1},
    {"Moving Cursor", 6},
    {"Can Move Cursor", 5},
    {"Moving X Cursor", 8},
    {"Can Move X Cursor", 7},
    {"Moving Y Cursor", 10},
    {"Can Move Y Cursor", 9},
    {"Set X Cursor", 2},
    {"Set Y Cursor", 3},
    {"Set XY Cursor", 4},
    {"Can Resize Cursor", 11},
    {"Can Resize Other Cursor", 13},
    {"Resizing Cursor", 12},
    {"Resizing Other Cursor", 14},
    {"Page Up Cursor", 16},
    {"Page Down Cursor", 18},
    {"Page Left Cursor", 20},
    {"Page Right Cursor", 22},
};

// The toolkit and the mouse hold pointers into this array, so its elements must not move; a static
// array of fixed size keeps them in place.
std::array<CSequence, kLayerGameCursorCount>& Cursors()
{
  static std::array<CSequence, kLayerGameCursorCount> cursors;
  return cursors;
}

// Turns an index outside 0 to 18 into 0, so -1 and 19 both answer "Pointer" instead of reading
// beyond the arrays.
int CheckedIndex(int index)
{
  return index >= 0 && index < kLayerGameCursorCount ? index : 0;
}

void ResetLayerGameResources()
{
  if (GetMouseState().GetCursor() != nullptr) {
    for (CSequence& cursor : Cursors()) {
      if (GetMouseState().GetCursor() == &cursor) {
        GetMouseState().SetCursor(nullptr);
      }
    }
  }
  for (int i = 0; i < kLayerGameCursorCount; ++i) {
    // A slot is emptied only while it still holds this cursor, so one filed there by other code
    // stays. This comes before Clear, so the toolkit is not left pointing at a cleared sequence.
    if (GetToolkitCursor(kCursors[i].slot) == &Cursors()[static_cast<std::size_t>(i)]) {
      SetToolkitCursor(kCursors[i].slot, nullptr);
    }
    Cursors()[static_cast<std::size_t>(i)].Clear();
  }
  GetAnimatedTextureTable().SetEntries(nullptr, 0);
  GetWaterWarpEffectTable().DeleteObjects();
}

// The constant exists for its initializer, which registers the reset during static initialization.
const bool kLayerGameResourcesResetAdded = AddEngineStateReset(&ResetLayerGameResources);

} // namespace

CSequenceTable& GetAnimatedTextureTable()
{
  static CSequenceTable table("Animated Textures");
  return table;
}

CObjectFileTable& GetWaterWarpEffectTable()
{
  static CObjectFileTable table("Water Warp Effects", ".txt", "CWaterWarpEffectFrame");
  return table;
}

int LoadModelFolder(CModelTable& table, const char* title, const char* folder)
{
  // A null extension becomes an empty string, so EveryFile is not handed a null pointer.
  const char* cached = GetModelExtension();
  return table.FillFromFolder(title, folder, CResourceFolderSearch::EveryFile(cached != nullptr ? cached : ""));
}

int LoadAnimatedTextureFolder(CSequenceTable& table, const char* title, const char* folder)
{
  const char* cached = GetSequenceExtension();
  return table.FillFromFolder(title, folder, CResourceFolderSearch::EveryFile(cached != nullptr ? cached : ""));
}

int LoadDialogScriptFolder(CDialogScriptTable& table, const char* title, const char* folder)
{
  return table.FillFromFolder(title, folder,
                              CResourceFolderSearch::Extension("VQX", CResourceFolderSearch::kPropertyKind));
}

int LoadWaterWarpEffectFolder(CObjectFileTable& table, const char* title, const char* folder)
{
  return table.FillFromFolder(title, folder,
                              CResourceFolderSearch::Extension("txt", CResourceFolderSearch::kPropertyKind));
}

// Searches in table order and stops at the first match. outIndex may be null, and it is left
// untouched when no loaded model holds the sequence.
CModel* FindModelOfSequence(const CRotationSequence* sequence, int* outIndex)
{
  CModelTable& table = GetModelTable();
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    if (!table.IsItemLoaded(i)) {
      continue; // only models already in memory: looking must not load every model
    }
    auto* model = dynamic_cast<CModel*>(table.GetEntryRecord(i).object);
    const int index = model != nullptr ? model->IndexOfSequence(sequence) : -1;
    if (index >= 0) {
      if (outIndex != nullptr) {
        *outIndex = index;
      }
      return model;
    }
  }
  return nullptr;
}

const char* GetLayerGameCursorName(int index)
{
  return kCursors[CheckedIndex(index)].name;
}

int GetLayerGameCursorSlot(int index)
{
  return kCursors[CheckedIndex(index)].slot;
}

CSequence& GetLayerGameCursor(int index)
{
  return Cursors()[static_cast<std::size_t>(CheckedIndex(index))];
}

// The source images decide whether a failed load can be repaired: without them the first result is
// final. The scope closes before the rebuild, so it covers the first load alone.
bool LoadSequenceFromFolder(CSequence& sequence, const char* folder, const char* name)
{
  const bool rebuildable = !ListSequenceImages(folder, name).empty();
  bool loaded;
  {
    CRebuildableCacheScope scope(rebuildable);
    loaded = sequence.Load(folder, name, GetDefaultSequenceLoadSteps());
  }
  if (!loaded && rebuildable) {
    loaded = sequence.RebuildCacheFile(folder, name, GetDefaultSequenceLoadSteps());
  }
  return loaded;
}

void LoadLayerGameCursors()
{
  for (int i = 0; i < kLayerGameCursorCount; ++i) {
    CSequence& cursor = GetLayerGameCursor(i);
    LoadSequenceFromFolder(cursor, kCursorFolder, kCursors[i].name);
    SetToolkitCursor(kCursors[i].slot, &cursor);
  }
  SetMouseCursor(&GetLayerGameCursor(0));
}
