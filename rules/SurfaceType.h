#pragma once
// CSurfaceType: what the ground is made of (metal, carpet, grass), named by
// ground texture frames and by the sound choices of actions. The types are
// the object files ".STY" of the folder "Surface Types", one per type, whose
// first line names the class; the list of them is the "Surface Types" table
// (kernel/DefinitionLists.h). The base has no settings; the game's own
// class adds how far footsteps carry.

#include "core/PersistentObject.h"
#include "kernel/DefinitionLists.h"

class CSurfaceType : public CPersistentObject
{
  DECLARE_PERSISTENT(CSurfaceType)
};
