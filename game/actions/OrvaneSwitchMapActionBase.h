#pragma once
// COrvaneSwitchMapActionBase: the game's map-switching actions. The
// destination map is loaded as soon as the action is, so that a move does
// not stall the game; moves to another map are handed to the game object,
// which carries out every pending move together at its next update.

#include "scripting/actions/view/SwitchMapActionBase.h"

#include <cstdint>

class COrvaneSwitchMapActionBase : public CSwitchMapActionBase
{
  DECLARE_PERSISTENT(COrvaneSwitchMapActionBase)
public:
  void AfterLoad() override;
  // Queues the move on the game object with this action's offset.
  void SwitchMapTo(const char* mapName, const char* location, CLayerPart* part) override;

protected:
  // Declared by each subclass in its own place among its properties.
  std::uint8_t m_makeActive = 1;
};
