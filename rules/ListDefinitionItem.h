#pragma once
// CListDefinitionItem: the base of the definitions of one fixed class that
// the character lists hold (ranks, genders, attributes, starting
// inventories). It owns their loading: a definition always exists, read from
// its file or, when the file is missing, made of its defaults and written
// out with them where the folder can be written.

#include "core/PersistentObject.h"

class CListDefinitionItem : public CPersistentObject
{
  DECLARE_PERSISTENT(CListDefinitionItem)
public:
  // Reads "<folder>/<name>.txt" into this object, or writes the defaults
  // there; always true.
  bool LoadFromFile(const char* folder, const char* name);
};
