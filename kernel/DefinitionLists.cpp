#include "kernel/DefinitionLists.h"

#include "core/EngineState.h"
#include "core/FileList.h"

CDefinitionNameList::CDefinitionNameList(const char* title, std::initializer_list<const char*> builtInNames)
    : m_title(title), m_builtInNames(builtInNames)
{
  RestoreBuiltIns();
  GetNamedListRegistry().Add(title, this, 0);
}

void CDefinitionNameList::RestoreBuiltIns()
{
  Clear();
  Add("!None", nullptr);
  for (const char* name : m_builtInNames) {
    Add(name, nullptr);
  }
}

CDefinitionNameList& GetDamageTypeDefinitions()
{
  // "Unavoidable": damage that nothing may avoid (collisions of entities
  // without model).
  static CDefinitionNameList list("Damage Types", {"Unavoidable"});
  return list;
}

CNamedList* GetDamageTypeList()
{
  return &GetDamageTypeDefinitions();
}

CDefinitionNameList& GetSurfaceTypeDefinitions()
{
  // Ground textures default to "Generic": the name resolves before the
  // definitions are read, so textures load without them.
  static CDefinitionNameList list("Surface Types", {"Generic"});
  return list;
}

CNamedList* GetSurfaceTypeList()
{
  return &GetSurfaceTypeDefinitions();
}

namespace
{
// Made at start-up, so that they are registered under their titles before
// any property looks for them.
const bool kDefinitionListsMade = (GetDamageTypeList(), GetSurfaceTypeList(), true);

const bool kDefinitionListsResetAdded = AddEngineStateReset([] {
  GetDamageTypeDefinitions().RestoreBuiltIns();
  GetSurfaceTypeDefinitions().RestoreBuiltIns();
});
} // namespace
