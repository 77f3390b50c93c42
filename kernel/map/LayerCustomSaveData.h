#pragma once
// CLayerCustomSaveData: the base of the game's own map properties. The layer
// record owns, writes and reads such an object; the game gives it meaning.

#include "core/PersistentObject.h"

class CLayerCustomSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerCustomSaveData)
};
