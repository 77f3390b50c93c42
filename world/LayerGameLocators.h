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
// as the map of the running game's active layer. False for any other object,
// one not found in its table, or a map record without a game or an active
// layer. A first version: dialog lines come with their class in the
// scripting subsystem.
bool LocateLayerGameSourceFile(const CPersistentObject* object, CRefString& outPath);
// The save hook: 1 for a map's record (saved with its map), 0 for objects it
// does not handle.
unsigned QueryLayerGameSaveFlag(const CPersistentObject* object);
// The state query: never any state.
int QueryLayerGameState(const CPersistentObject* object);
