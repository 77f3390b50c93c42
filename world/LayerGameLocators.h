#pragma once
// The data-file locators of the layer game's objects, for the data-editing
// tools: which file an object was read from, and how the tools save one. The
// program registers them with the object model at start-up and never asks
// them itself.

class CPersistentObject;
class CRefString;

// A sequence of the sequence table or of the animated-texture table: the
// table's folder, "/-", the entry's name and "/Properties.txt".
bool LocateTableSequenceFile(const CPersistentObject* object, CRefString& outPath);
// Models, their rotation sequences, ground textures, the rules, item types,
// definitions and pictures, and fonts, each found in its table; a map record
// as the map of the running game's active layer; a dialog line as the file of
// its script. False for any other object, one not found in its table, a map
// record without a game or an active layer, or a line of no script's file.
bool LocateLayerGameSourceFile(const CPersistentObject* object, CRefString& outPath);
// The save hook: 1 for a map's record (saved with its map) and for a dialog
// line whose script was written back to its file; 0 for a line whose script
// could not be written and for objects it does not handle.
unsigned QueryLayerGameSaveFlag(const CPersistentObject* object);
// The state query: never any state.
int QueryLayerGameState(const CPersistentObject* object);
