#include "kernel/DefinitionLists.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/ResourceFolderSearch.h"

namespace
{
constexpr const char* kDamageTypesTitle = "Damage Types";
constexpr const char* kSurfaceTypesTitle = "Surface Types";

void RestoreDamageTypes()
{
  // "Unavoidable": damage that nothing may avoid (collisions of entities
  // without model); "!None", sorted first, the default of the choices.
  const char* names[] = {"!None", "Unavoidable"};
  GetDamageTypeTable().SetEntries(names, 2);
}

void RestoreSurfaceTypes()
{
  // Ground textures default to "Generic", models to "!None": the names
  // resolve before the surface types are read, so both load without them.
  const char* names[] = {"!None", "Generic"};
  GetSurfaceTypeTable().SetEntries(names, 2);
}
} // namespace

CDefinitionTable& GetDamageTypeTable()
{
  static CDefinitionTable table(kDamageTypesTitle, "Damage Types", ".txt", "CDamageTypeDefinition", true);
  return table;
}

CNamedList* GetDamageTypeList()
{
  return &GetDamageTypeTable();
}

int LoadDamageTypeList()
{
  return GetDamageTypeTable().Fill();
}

CObjectFileTable& GetSurfaceTypeTable()
{
  static CObjectFileTable table("Surface Types", ".STY", "CSurfaceType");
  return table;
}

CNamedList* GetSurfaceTypeList()
{
  return &GetSurfaceTypeTable();
}

int LoadSurfaceTypeList()
{
  return GetSurfaceTypeTable().FillFromFolder(kSurfaceTypesTitle, "Surface Types",
                                              CResourceFolderSearch::Definitions("STY"));
}

namespace
{
// Made at start-up, so that they are registered under their titles before
// any property looks for them.
const bool kDefinitionListsMade =
    (RestoreDamageTypes(), RestoreSurfaceTypes(), GetNamedListRegistry().Add(kDamageTypesTitle, GetDamageTypeList(), 0),
     GetNamedListRegistry().Add(kSurfaceTypesTitle, GetSurfaceTypeList(), 0), true);

const bool kDefinitionListsResetAdded = AddEngineStateReset([] {
  RestoreDamageTypes();
  RestoreSurfaceTypes();
});
} // namespace
