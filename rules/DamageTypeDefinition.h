#pragma once
// CDamageTypeDefinition: one damage type of the "Damage Types" list, read from
// the list's folder ("Damage Types/<name>.txt") when it is first asked for.
// Its one setting says whether AIs' damage filters (shields) may reduce it.
// A first version: a missing file gives the defaults without writing a
// default file, and the definitions are kept by name beside the list until
// the rules subsystem makes the list hold them.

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
// none only while the list is empty.
CDamageTypeDefinition* GetDamageTypeDefinition(int index);
