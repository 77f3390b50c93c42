#pragma once
// The loaders of the definition lists that the layer game's preload fills:
// entity categories ("Categories"), damage types ("Damage Types") and death
// behaviours ("Death Behaviors"), each from the ".txt" files of its folder
// (or, when it has none, the "property" folders below "Cache"). A first
// version that lists the definitions by name; reading each definition's file
// comes with the rules subsystem.

#include "core/NamedList.h"

// The "Death Behaviors" list.
CNamedList* GetDeathBehaviorList();

// Each answers the number of definitions found.
int LoadCategoryList();
int LoadDamageTypeList();
int LoadDeathBehaviorList();
