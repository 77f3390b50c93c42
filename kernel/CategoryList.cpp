#include "kernel/CategoryList.h"

#include "core/EngineState.h"
#include "core/FileList.h"

CCategoryList::CCategoryList()
{
  GetNamedListRegistry().Add(kTitle, this, 0);
}

std::uint32_t CCategoryList::GetMaskOrFatal(const char* name)
{
  const int index = FindOrFatal(name);
  return index >= 0 && index < kMaxCategoryBits ? 1u << index : 0u;
}

CCategoryList& GetCategoryList()
{
  static CCategoryList list;
  return list;
}

namespace
{
// Made at start-up, so that it is registered under its title before any
// property looks for it; its entries are content and go with the content.
const bool kCategoryListMade = (GetCategoryList(), AddEngineStateReset([] { GetCategoryList().Clear(); }), true);
} // namespace
