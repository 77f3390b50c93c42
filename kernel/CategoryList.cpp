#include "kernel/CategoryList.h"

#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/FileList.h"
#include "core/RefString.h"

CCategoryList::CCategoryList() : CDefinitionTable(kTitle, "Categories", ".txt", "CCategoryDefinition", true)
{
  GetNamedListRegistry().Add(kTitle, this, 0);
}

std::uint32_t CCategoryList::GetMaskOrFatal(const char* name)
{
  const int index = FindOrFatal(name);
  if (index >= kMaxCategoryBits) {
    CRefString line;
    line.AppendFormat("The category \"%s\" is entry %d of the \"%s\" list: only the first %d can be given to parts",
                      name, index, kTitle, kMaxCategoryBits);
    LogWarning(line.GetText());
    return 0;
  }
  return 1u << index;
}

CCategoryList& GetCategoryList()
{
  static CCategoryList list;
  return list;
}

int LoadCategoryList()
{
  return GetCategoryList().Fill();
}

namespace
{
// Made at start-up, so that it is registered under its title before any
// property looks for it; its entries are content and go with the content.
const bool kCategoryListMade = (GetCategoryList(), AddEngineStateReset([] { GetCategoryList().Clear(); }), true);
} // namespace
