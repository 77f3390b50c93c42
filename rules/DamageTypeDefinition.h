#pragma once
// CDamageTypeDefinition: one damage type of the "Damage Types" list, read from
// the list's folder ("Damage Types/<name>.txt") when it is first asked for;
// a missing file gives the defaults and is written with them when the folder
// can be written. Its one setting says whether AIs' damage filters (shields)
// may reduce it.

#include "core/PersistentObject.h"

#include <cstdint>

class CDamageTypeDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CDamageTypeDefinition)
public:
  bool IsUnavoidable() const { return m_unavoidableDamage != 0; }

private:
  std::uint8_t m_unavoidableDamage = 0;
};

// The definition of the damage type at the index of the "Damage Types" list;
// an index outside the list stands for entry 0. Loaded on first use and kept;
// none while the list is empty or the entry is being read.
CDamageTypeDefinition* GetDamageTypeDefinition(int index);
