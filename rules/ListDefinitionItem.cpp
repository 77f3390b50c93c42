/*
 * Loads a definition from the text file named by its folder and name, falling back to the defaults
 * when no path can be built.
 */
#include "rules/ListDefinitionItem.h"

#include "core/DefinitionTable.h"
#include "core/FileHandle.h"
#include "core/Paths.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CListDefinitionItem, 1.0f, CPersistentObject)

void CListDefinitionItem::DeclareProperties(CPropertyBuilder<CListDefinitionItem>&) {}

bool CListDefinitionItem::LoadFromFile(const char* folder, const char* name)
{
  // The extra byte holds the NUL that ends the path.
  char path[kMaxPathLength + 1];
  if (!JoinPathExt(path, sizeof path, folder, name, ".txt")) {
    ResetProperties(); // a name too long for a path names no file
    return true;
  }
  return LoadDefinitionOrWriteDefaults(*this, path, false);
}
