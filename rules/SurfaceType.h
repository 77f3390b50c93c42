#pragma once
// CSurfaceType: what the ground is made of (metal, carpet, grass), named by
// ground texture frames and by the sound choices of actions. The types are
// the object files ".STY" of the folder "Surface Types", one per type, whose
// first line names the class. A first version without the type's settings
// (the hearing distance of footsteps comes with the rules subsystem).

#include "core/ObjectFileTable.h"
#include "core/PersistentObject.h"

class CSurfaceType : public CPersistentObject
{
  DECLARE_PERSISTENT(CSurfaceType)
};

// The "Surface Types" table; empty until the layer game's preload fills it.
CObjectFileTable& GetSurfaceTypeTable();
