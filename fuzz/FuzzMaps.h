#pragma once
// Maps as the layer game loads them: the model table the project's maps name,
// a screen to draw into, and the steps that use what a load read.

#include <string>
#include <vector>

class CLayer;

// Makes the models folder and the model table the project's maps use.
void PrepareMapModels();
// Runs a step of the loaded layer and writes its record, so that what was
// read is used.
void ExerciseLayer(CLayer& layer);
// The forms a map file comes in.
enum class EMapForm { Text, Binary };
// Loads the bytes as the layer game loads a map of that form: inside a scope
// that turns damage into a failed load. A map that failed is thrown away, one
// that loaded is exercised.
void LoadAndExerciseMap(const std::string& bytes, EMapForm form);
// Maps of the project (data/Levels/) that name no sounds: the sound list is
// not loaded here, and a name it lacks is fatal.
std::vector<std::string> ProjectMaps();
