#include "rules/DefinitionLists.h"

CDefinitionNameList::CDefinitionNameList(const char* title) : m_title(title)
{
  Add("!None", nullptr);
}

CNamedList* GetDamageTypeList()
{
  static CDefinitionNameList list("Damage Types");
  return &list;
}

CNamedList* GetSurfaceTypeList()
{
  static CDefinitionNameList list("Surface Types");
  return &list;
}
