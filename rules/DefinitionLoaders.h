#pragma once
// The loaders of the definition lists that the layer game's preload fills:
// entity categories ("Categories") and damage types ("Damage Types"), each
// from the ".txt" files of its folder (or, when it has none, the "property"
// folders below "Cache"). A first version that lists the definitions by name;
// reading each definition's file comes with the rules subsystem. The death
// behaviours load with their list (rules/DeathBehaviorList.h).

#include "core/NamedList.h"
#include "rules/DeathBehaviorList.h"

// Each answers the number of definitions found.
int LoadCategoryList();
int LoadDamageTypeList();
