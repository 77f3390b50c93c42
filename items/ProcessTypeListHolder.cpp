/*
 * Keeps the one table of process types and gives access to it as a table, as a choice list and by
 * name. LoadProcessTypes must run before names can be found.
 */
#include "items/ProcessTypeListHolder.h"

#include "core/EngineState.h"
#include "core/ObjectFileTable.h"
#include "core/PropertyBuilder.h"
#include "core/ResourceFolderSearch.h"

IMPLEMENT_PERSISTENT(CProcessTypeListHolder, 1.0f, CPersistentObject)

void CProcessTypeListHolder::DeclareProperties(CPropertyBuilder<CProcessTypeListHolder>&) {}

namespace
{
// The constant exists so that its initialiser registers the reset at program start; the table is
// first touched when the reset runs.
const bool kProcessTypesResetAdded = AddEngineStateReset([] { GetProcessTypeTable().DeleteObjects(); });
} // namespace

CObjectFileTable& GetProcessTypeTable()
{
  static CObjectFileTable table("Process Types", ".txt", "CProcessTypeListHolder");
  return table;
}

CNamedList* GetProcessTypeList()
{
  return &GetProcessTypeTable();
}

int LoadProcessTypes()
{
  return GetProcessTypeTable().FillFromFolder(
      "Process Types", "Process Types", CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind));
}

int FindProcessType(const char* name)
{
  return name != nullptr ? GetProcessTypeTable().Find(name) : -1;
}
