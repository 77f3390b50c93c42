#pragma once
// The model table of the benchmarks that start play.

#include "graphics/Model.h"

#include <initializer_list>
#include <vector>

// Lists a benchmark's models, then the interface markers play looks up by
// name when it starts (the project's model folder, which the program's
// start-up lists, holds them beside the game's models). Without files they
// load as nothing.
inline void ListBenchModels(std::initializer_list<const char*> models)
{
  std::vector<const char*> names(models);
  for (const char* marker : {"Interface/Selection", "Interface/Selection Weapon", "Interface/Ground Position",
                             "Interface/Bad Position Marker", "Interface/Remote Player Selection"}) {
    names.push_back(marker);
  }
  GetModelTable().SetEntries(names.data(), static_cast<int>(names.size()));
}
