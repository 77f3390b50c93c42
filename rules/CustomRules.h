#pragma once
// CCustomRules: the base, without settings of its own, of the game-specific
// record that the rules object holds as "Custom Rules". It cannot be made by
// name: a rules file must name the game's own class.

#include "core/PersistentObject.h"

class CCustomRules : public CPersistentObject
{
  DECLARE_PERSISTENT(CCustomRules)
};
