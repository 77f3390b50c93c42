#pragma once
// The definition lists that model descriptions use as the choices of
// enumeration properties: the "Damage Types" list and the surface-type list,
// each with the entry "!None" first. First versions holding that entry only,
// kept in this header until the rules subsystem brings its own sources.

#include "core/NamedList.h"

class CDefinitionNameList : public CDynamicNameList
{
public:
  explicit CDefinitionNameList(const char* title) : m_title(title) { Add("!None", nullptr); }
  const char* GetTitle() const override { return m_title; }

private:
  const char* m_title;
};

inline CNamedList* GetDamageTypeList()
{
  static CDefinitionNameList list("Damage Types");
  return &list;
}

inline CNamedList* GetSurfaceTypeList()
{
  static CDefinitionNameList list("Surface Types");
  return &list;
}
