#pragma once
// ResolveDefinitionPath: names the data file a loaded object of the game's
// own tables came from, for the data-editing tools (a source-file locator,
// registered when the game object is built).

class CPersistentObject;
class CRefString;

// The first rule that holds the object writes its path:
//   a game cursor: "<cursor folder>/-<entry>/Properties.txt";
//   a mission description: its ".MDS" file;
//   a starting-roster character, rank, gender, field, race, attribute,
//   character portrait or interface graphic: "<list folder>/<entry>.txt";
//   a damage type: "<list folder>/<entry>.TXT".
// False when no table of the game holds the object.
bool ResolveDefinitionPath(const CPersistentObject* object, CRefString& outPath);

// Adds it to the engine's source-file locators once, whatever the number of
// game objects built.
void RegisterDefinitionPathResolver();
