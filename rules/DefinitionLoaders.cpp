#include "rules/DefinitionLoaders.h"

#include "core/ResourceFolderSearch.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"

#include <string>
#include <vector>

namespace
{

std::vector<std::string> FindDefinitions(const char* folder)
{
  return CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind).Collect(folder);
}

// Refills a list whose first entry is "!None", the default of the properties
// that choose from it, whether or not the folder holds it. The names the
// engine looks up ("Unavoidable") must come from the folder: the preload
// stops with a clear message when one is missing.
int RefillDefinitionList(CNamedList& list, const char* folder)
{
  const std::vector<std::string> names = FindDefinitions(folder);
  list.Clear();
  list.AddName("!None");
  for (const std::string& name : names) {
    if (list.Find(name.c_str()) < 0) {
      list.AddName(name.c_str());
    }
  }
  return static_cast<int>(names.size());
}

} // namespace

int LoadCategoryList()
{
  // Category bit i is entry i: the list keeps the folder's sorted order.
  const std::vector<std::string> names = FindDefinitions("Categories");
  CCategoryList& list = GetCategoryList();
  list.Clear();
  for (const std::string& name : names) {
    list.AddName(name.c_str());
  }
  return static_cast<int>(names.size());
}

int LoadDamageTypeList()
{
  return RefillDefinitionList(*GetDamageTypeList(), "Damage Types");
}
