/*
 * Walks the class registry to answer which classes can be created and which names a text object
 * file may contain, and fills the font table that interface layouts rely on. CreatableClasses
 * names the fonts itself, so its caller need not do so first.
 */
#include "FuzzObjects.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "graphics/Font.h"

#include <cstring>

void NameInterfaceFonts()
{
  const char* names[] = {"Courier", "Orvane Small", "Small Blue"};
  GetFontTable().SetEntries(names, 3);
}

std::vector<const CClassInfo*> CreatableClasses()
{
  NameInterfaceFonts();
  CClassRegistry& registry = CClassRegistry::Get();
  registry.Sort();
  std::vector<const CClassInfo*> classes;
  for (int c = 0; c < registry.GetCount(); ++c) {
    const CClassInfo* info = registry.GetClassInfo(c);
    // A class without a create function cannot be made by name, even when it is not abstract.
    if (!info->IsAbstract() && info->GetLifetime().create != nullptr &&
        std::strcmp(info->GetClassName(), "CUserDefinedClassRef") != 0) {
      classes.push_back(info);
    }
  }
  return classes;
}

std::vector<std::string> ClassAndPropertyNames()
{
  CClassRegistry& registry = CClassRegistry::Get();
  registry.Sort();
  // The layout of the text form, then the names.
  std::vector<std::string> names = {"{",    "}",           "=",          "\r\n", "\t", "\n",
                                    "NULL", "-2147483649", "4294967296", "1e39", "nan"};
  for (int c = 0; c < registry.GetCount(); ++c) {
    const CClassInfo* info = registry.GetClassInfo(c);
    names.emplace_back(info->GetClassName());
    for (std::uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
      // The equals sign is joined on, so a property called Width would give the single token
      // Width=.
      names.push_back(std::string(info->GetProperty(i)->GetName()) + "=");
    }
  }
  return names;
}
