#pragma once
// The loaders of the definition lists that the layer game's preload fills,
// in its order: the surface types, the death behaviours, the damage types
// and the entity categories, each from its folder.

#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "rules/DeathBehaviorList.h"
