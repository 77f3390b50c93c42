#pragma once
// The definition lists that model descriptions use as the choices of
// enumeration properties: the "Damage Types" list and the surface-type list,
// each with the entry "!None" first (the damage types also "Unavoidable").
// First versions holding those entries only (and "Generic", the ground
// textures' default surface), until the rules subsystem fills them from its
// definitions.

#include "core/NamedList.h"

#include <initializer_list>
#include <vector>

// A definition list: "!None" first, then the entries the engine itself relies
// on, then the definitions' names.
class CDefinitionNameList : public CDynamicNameList
{
public:
  CDefinitionNameList(const char* title, std::initializer_list<const char*> builtInNames);
  const char* GetTitle() const override { return m_title; }

  // Back to how the program starts: "!None" and the built-in entries.
  void RestoreBuiltIns();

private:
  const char* m_title;
  std::vector<const char*> m_builtInNames;
};

// The choices of "Damage/Collide Damage Type".
CDefinitionNameList& GetDamageTypeDefinitions();
CNamedList* GetDamageTypeList();
// The choices of "Sound/Surface Type".
CDefinitionNameList& GetSurfaceTypeDefinitions();
CNamedList* GetSurfaceTypeList();
