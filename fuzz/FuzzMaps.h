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
// Maps of the project (data/Levels/) that name no sounds: the sound list is
// not loaded here, and a name it lacks is fatal.
std::vector<std::string> ProjectMaps();
