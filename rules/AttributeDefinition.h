#pragma once
// CAttributeDefinition: one character attribute (stealth, stamina, speed); an
// attribute is only its name. The "Character Attributes" list holds them, and
// attribute properties choose an entry of it by name. A first version: the
// list holds the built-in "Stealth", the default of the attribute-noise
// actions; filling it from the folder "Character/Attributes" comes with the
// rules subsystem.

#include "core/NamedList.h"
#include "core/PersistentObject.h"

class CAttributeDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CAttributeDefinition)
};

// The "Character Attributes" list, registered under its title at start-up.
CNamedList* GetAttributeList();
