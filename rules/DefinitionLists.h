#pragma once
// The definition lists that model descriptions use as the choices of
// enumeration properties: the "Damage Types" list and the surface-type list,
// each with the entry "!None" first (the damage types also "Unavoidable").
// First versions holding those entries only (and "Generic", the ground
// textures' default surface), until the rules subsystem fills them from its
// definitions.

#include "core/NamedList.h"

// A definition list: "!None" first, then the definitions' names.
class CDefinitionNameList : public CDynamicNameList
{
public:
  explicit CDefinitionNameList(const char* title);
  const char* GetTitle() const override { return m_title; }

private:
  const char* m_title;
};

// The choices of "Damage/Collide Damage Type".
CNamedList* GetDamageTypeList();
// The choices of "Sound/Surface Type".
CNamedList* GetSurfaceTypeList();
