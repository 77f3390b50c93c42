#pragma once
// CAttributeDefinition: one character attribute (stealth, stamina, speed),
// one file in "Character/Attributes"; an attribute is only its name. The
// "Character Attributes" list holds them, and attribute properties choose an
// entry of it by name.

#include "rules/ListDefinitionItem.h"

class CNamedList;

class CAttributeDefinition : public CListDefinitionItem
{
  DECLARE_PERSISTENT(CAttributeDefinition)
};

// The "Character Attributes" list, registered under its title at start-up.
CNamedList* GetAttributeList();
