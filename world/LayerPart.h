#pragma once
// CLayerPart: the base of every object placed on a map. Only its registration
// exists so far: object holders name it as the class their object derives from.

#include "core/PersistentObject.h"

class CLayerPart : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerPart)
};
