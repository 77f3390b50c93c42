#pragma once
// The marker models the live state looks up by name when play starts
// (COrvaneMarkers::LoadInterfaceSequences, which ends the program for a
// missing one). Set-ups that list models of their own and then start play
// add these names to the model table; without files they load as nothing,
// and markers made from them draw nothing.

#include "graphics/Model.h"

#include <string>
#include <vector>

namespace Kit
{

inline constexpr const char* kInterfaceMarkerModels[] = {"Interface/Selection", "Interface/Selection Weapon",
                                                         "Interface/Ground Position", "Interface/Bad Position Marker",
                                                         "Interface/Remote Player Selection"};

// Appends the marker names the model table does not hold yet (an empty
// table first gets the entry 0 that stands for no model).
inline void ListInterfaceMarkers()
{
  CModelTable& table = GetModelTable();
  std::vector<std::string> names;
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    names.emplace_back(table.GetName(i));
  }
  if (names.empty()) {
    names.emplace_back("None");
  }
  for (const char* marker : kInterfaceMarkerModels) {
    if (table.Find(marker) < 0) {
      names.emplace_back(marker);
    }
  }
  std::vector<const char*> entries;
  for (const std::string& name : names) {
    entries.push_back(name.c_str());
  }
  table.SetEntries(entries.data(), static_cast<int>(entries.size()));
}

} // namespace Kit
