/*
 * Works out the data file behind a loaded object, and answers the save and state queries for such
 * objects. An object is found by its address in a resource table, and the path is then built from
 * the table's folder and the entry's name. Objects that no such table holds take other ways: a
 * rotation sequence is found through its model, a map record through the running game, a dialog
 * line through its script. A static initialiser registers the two locators and the two queries, so
 * no set-up call is needed.
 */
#include "world/LayerGameLocators.h"

#include "core/IndexedResourceTable.h"
#include "core/ObjectFileTable.h"
#include "core/ObjectLocators.h"
#include "core/RefString.h"
#include "graphics/Font.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "rules/DialogScript.h"
#include "rules/Rules.h"
#include "world/LayerGame.h"
#include "world/LayerGameResources.h"

#include <string>

namespace
{

constexpr const char* kSourceSettingsFile = "Properties.txt";

// The index of the entry that holds the loaded object; -1 when none does.
int FindLoadedEntry(const CIndexedResourceTable& table, const CPersistentObject* object)
{
  // The search compares addresses. A null object would match an entry whose object is null, so the
  // public locators turn null away before they get here.
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    if (table.GetEntryRecord(i).object == object) {
      return i;
    }
  }
  return -1;
}

std::string EntryPath(const CIndexedResourceTable& table, int index)
{
  return std::string(table.GetFolder()) + "/" + table.GetEntryRecord(index).name;
}

// folder/-name/Properties.txt: where a sequence's images and settings live.
bool LocateSourceFolder(const CIndexedResourceTable& table, const CPersistentObject* object, CRefString& outPath)
{
  const int index = FindLoadedEntry(table, object);
  if (index < 0) {
    return false;
  }
  // For a folder "A" and an entry "b" this gives "A/-b/Properties.txt".
  outPath =
      (std::string(table.GetFolder()) + "/-" + table.GetEntryRecord(index).name + "/" + kSourceSettingsFile).c_str();
  return true;
}

bool LocateRotationSequence(const CRotationSequence* sequence, CRefString& outPath)
{
  CModelTable& models = GetModelTable();
  for (int i = 0; i < models.GetEntryCount(); ++i) {
    // The cast gives null for an entry that holds no model, which leaves the index at -1 and moves
    // on to the next entry. For a model "M/x" that owns the sequence "walk" the path is
    // "M/x/-walk/Properties.txt".
    const auto* model = dynamic_cast<const CModel*>(models.GetEntryRecord(i).object);
    const int index = model != nullptr ? model->IndexOfSequence(sequence) : -1;
    if (index >= 0) {
      outPath.Format("%s/-%s/%s", EntryPath(models, i).c_str(),
                     model->GetSequenceName(static_cast<std::uint32_t>(index)), kSourceSettingsFile);
      return true;
    }
  }
  return false;
}

bool LocateModel(const CPersistentObject* object, CRefString& outPath)
{
  const int index = FindLoadedEntry(GetModelTable(), object);
  if (index < 0) {
    return false;
  }
  outPath = (EntryPath(GetModelTable(), index) + "/" + kSourceSettingsFile).c_str();
  return true;
}

bool LocateGroundTexture(const CPersistentObject* object, CRefString& outPath)
{
  const CFrameTable& table = GetGroundTextureTable();
  const int index = FindLoadedEntry(table, object);
  if (index < 0) {
    return false;
  }
  // A ground texture's settings lie beside it under its own name, as in "T/grass.txt", not in a
  // folder of their own.
  outPath = (EntryPath(table, index) + ".txt").c_str();
  return true;
}

// The map of player 0's layer: a map record is saved with its map.
bool LocateMapRecord(CRefString& outPath)
{
  CLayerGame* game = GetLayerGame();
  std::string path;
  // GetActiveMapPath leaves the string alone when there is no active layer, so an empty path
  // stands for both a missing game and a missing layer.
  if (game != nullptr) {
    game->GetActiveMapPath(path);
  }
  if (path.empty()) {
    return false;
  }
  outPath = path.c_str();
  return true;
}

// A line is edited in place; its script's file holds it.
bool LocateDialogLine(const CDialogLine& line, CRefString& outPath)
{
  const CDialogScript* script = line.GetOwnerScript();
  if (script == nullptr || script->GetFileName()[0] == '\0') {
    return false;
  }
  outPath = script->GetFileName();
  return true;
}

bool LocateItemPicture(const CPersistentObject* object, CRefString& outPath)
{
  return LocateSourceFolder(GetInventoryDetailSequenceTable(), object, outPath) ||
         LocateSourceFolder(GetInventoryHudSequenceTable(), object, outPath);
}

// The comma operator runs the four registrations during static initialisation; the constant only
// gives them a place to run.
const bool kLayerGameLocatorsRegistered =
    (RegisterSourceFileLocator(&LocateTableSequenceFile), RegisterSourceFileLocator(&LocateLayerGameSourceFile),
     RegisterObjectFlagQuery(&QueryLayerGameSaveFlag), RegisterStateQuery(&QueryLayerGameState), true);

} // namespace

bool LocateTableSequenceFile(const CPersistentObject* object, CRefString& outPath)
{
  if (dynamic_cast<const CSequence*>(object) == nullptr) {
    return false;
  }
  return LocateSourceFolder(GetSequenceTable(), object, outPath) ||
         LocateSourceFolder(GetAnimatedTextureTable(), object, outPath);
}

bool LocateLayerGameSourceFile(const CPersistentObject* object, CRefString& outPath)
{
  if (object == nullptr) {
    return false;
  }
  // The first matching class decides, and no later branch is tried after it fails. A class derived
  // from another one in this chain must therefore be tested before its base.
  if (dynamic_cast<const CRules*>(object) != nullptr) {
    outPath = "Rules.txt";
    return true;
  }
  if (const auto* sequence = dynamic_cast<const CRotationSequence*>(object)) {
    return LocateRotationSequence(sequence, outPath);
  }
  if (dynamic_cast<const CModel*>(object) != nullptr) {
    return LocateModel(object, outPath);
  }
  if (dynamic_cast<const CFont*>(object) != nullptr) {
    return LocateSourceFolder(GetFontTable(), object, outPath);
  }
  if (dynamic_cast<const CLayerSaveData*>(object) != nullptr) {
    return LocateMapRecord(outPath);
  }
  if (const auto* line = dynamic_cast<const CDialogLine*>(object)) {
    return LocateDialogLine(*line, outPath);
  }
  // A sequence is looked for only among the item pictures here; LocateTableSequenceFile covers the
  // sequence and animated-texture tables.
  if (dynamic_cast<const CSequence*>(object) != nullptr) {
    return LocateItemPicture(object, outPath);
  }
  // No class test is left for these, so each table is asked in turn and the first hit wins.
  return LocateGroundTexture(object, outPath) || GetInventoryDefinitionTable().LocateFile(object, outPath) ||
         GetInventoryTypeTable().LocateFile(object, outPath);
}

unsigned QueryLayerGameSaveFlag(const CPersistentObject* object)
{
  if (const auto* line = dynamic_cast<const CDialogLine*>(object)) {
    CDialogScript* script = line->GetOwnerScript();
    // Asking this question does the saving: Save runs on the line's whole script, and its result
    // becomes the answer.
    return script != nullptr && script->Save() ? 1u : 0u;
  }
  return dynamic_cast<const CLayerSaveData*>(object) != nullptr ? 1u : 0u;
}

int QueryLayerGameState(const CPersistentObject*)
{
  return 0;
}
