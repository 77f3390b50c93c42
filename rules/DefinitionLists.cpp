#include "rules/DefinitionLists.h"

#include "core/FileList.h"

CDefinitionNameList::CDefinitionNameList(const char* title) : m_title(title)
{
  Add("!None", nullptr);
  GetNamedListRegistry().Add(title, this, 0);
}

CNamedList* GetDamageTypeList()
{
  static CDefinitionNameList list("Damage Types");
  // Damage that nothing may avoid (collisions of entities without model).
  static const bool kUnavoidableAdded = (list.Add("Unavoidable", nullptr), true);
  (void)kUnavoidableAdded;
  return &list;
}

CNamedList* GetSurfaceTypeList()
{
  static CDefinitionNameList list("Surface Types");
  // Ground textures default to "Generic": the name resolves before the
  // definitions are read, so textures load without them.
  static const bool kGenericListed = (list.Add("Generic", nullptr), true);
  (void)kGenericListed;
  return &list;
}

namespace
{
// Made at start-up, so that they are registered under their titles before
// any property looks for them.
const bool kDefinitionListsMade = (GetDamageTypeList(), GetSurfaceTypeList(), true);
} // namespace
