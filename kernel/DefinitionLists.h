#pragma once
// The definition lists that model descriptions use as the choices of
// enumeration properties: the "Damage Types" (one CDamageTypeDefinition per
// ".txt" file of "Damage Types", read on first use, a default file written
// for a missing one) and the "Surface Types" (one object file ".STY" of
// "Surface Types" per type, whose first line names its class). Until the
// layer game's preload fills them they hold the names the engine relies on
// before any content is read: "!None" and "Unavoidable" for the damage
// types, "!None" (the models' default) and "Generic" (the ground textures')
// for the surfaces.

#include "core/DefinitionTable.h"
#include "core/ObjectFileTable.h"

class CNamedList;

// The choices of "Damage/Collide Damage Type".
CDefinitionTable& GetDamageTypeTable();
CNamedList* GetDamageTypeList();
// Fills the damage types from their folder; answers the number found.
int LoadDamageTypeList();

// The choices of "Sound/Surface Type"; the entries are CSurfaceType objects
// (or of a class derived from it).
CObjectFileTable& GetSurfaceTypeTable();
CNamedList* GetSurfaceTypeList();
// Fills the surface types from their folder; answers the number found.
int LoadSurfaceTypeList();
