#pragma once
// CCategoryList: the "Entity Categories" list. Category bit i of a layer
// part's flag word is entry i of this list, so only the first 16 entries can
// be given to parts. A first version: an empty list that code fills by name;
// loading the category definitions from "Categories" comes with the rules
// subsystem.

#include "core/NamedList.h"

#include <cstdint>

class CCategoryList : public CDynamicNameList
{
public:
  static constexpr const char* kTitle = "Entity Categories";
  static constexpr int kMaxCategoryBits = 16;

  CCategoryList();
  const char* GetTitle() const override { return kTitle; }
  // 1 << the entry's index; the list's not-found error for an unknown name.
  std::uint32_t GetMaskOrFatal(const char* name);
};

CCategoryList& GetCategoryList();
