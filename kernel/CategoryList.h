#pragma once
// CCategoryList: the "Entity Categories" list, one CCategoryDefinition per
// file of the folder "Categories". Category bit i of a layer part's flag
// word is entry i of this list, so only the first 16 entries can be given to
// parts; code turns the names it needs into masks once.

#include "core/DefinitionTable.h"

#include <cstdint>

class CCategoryList : public CDefinitionTable
{
public:
  static constexpr const char* kTitle = "Entity Categories";
  static constexpr int kMaxCategoryBits = 16;

  CCategoryList();
  // 1 << the entry's index; the list's not-found error for an unknown name.
  // A category past the sixteenth has no bit: 0, with a log line (the bits
  // above are the part's states, never categories).
  std::uint32_t GetMaskOrFatal(const char* name);
};

CCategoryList& GetCategoryList();
// Fills the list from "Categories"; answers the number of categories.
int LoadCategoryList();
