#include "rules/DamageTypeDefinition.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "kernel/DefinitionLists.h"

#include <memory>
#include <string>
#include <vector>

IMPLEMENT_PERSISTENT(CDamageTypeDefinition, 1.0f, CPersistentObject)

void CDamageTypeDefinition::DeclareProperties(CPropertyBuilder<CDamageTypeDefinition>& p)
{
  p.Byte("Unavoidable damage", &CDamageTypeDefinition::m_unavoidableDamage, 0);
}

namespace
{
struct SLoadedDefinition {
  std::string name;
  std::unique_ptr<CDamageTypeDefinition> definition;
};

// Kept by name, not by index: a refill of the list may reorder its entries.
std::vector<SLoadedDefinition>& LoadedDefinitions()
{
  static std::vector<SLoadedDefinition> loaded;
  return loaded;
}

// "Damage Types/<name>.txt"; a file that does not open or holds another class
// leaves the defaults, so a damage type always has a definition.
std::unique_ptr<CDamageTypeDefinition> LoadDefinition(const char* name)
{
  const std::string path = std::string("Damage Types/") + name + ".txt";
  std::unique_ptr<CPersistentObject> object(LoadObjectFile(path.c_str(), 0, false));
  if (auto* definition = dynamic_cast<CDamageTypeDefinition*>(object.get())) {
    object.release();
    return std::unique_ptr<CDamageTypeDefinition>(definition);
  }
  auto defaults = std::make_unique<CDamageTypeDefinition>();
  defaults->ResetProperties();
  return defaults;
}

const bool kDamageTypeDefinitionsReset = AddEngineStateReset([] { LoadedDefinitions().clear(); });
} // namespace

CDamageTypeDefinition* GetDamageTypeDefinition(int index)
{
  CNamedList* list = GetDamageTypeList();
  if (list->GetCount() == 0) {
    return nullptr;
  }
  if (index < 0 || index >= list->GetCount()) {
    index = 0;
  }
  const char* name = list->GetName(index);
  for (SLoadedDefinition& loaded : LoadedDefinitions()) {
    if (CompareNoCase(loaded.name.c_str(), name) == 0) {
      return loaded.definition.get();
    }
  }
  LoadedDefinitions().push_back({name, LoadDefinition(name)});
  return LoadedDefinitions().back().definition.get();
}
