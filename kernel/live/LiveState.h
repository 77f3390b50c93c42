#pragma once
// CLiveState: the game's live state, which is also what a saved game holds.
// The model reaches it by role, through the interfaces it implements (each
// in its own header of kernel/live/): the live team and selections
// (ILiveTeam), the move orders (ILiveOrders), the mission state
// (IMissionState), the noises and discovered items (IAlertsAndDiscovery).
// The game's own state, COrvaneSaveData (missions/), is the implementation;
// the folders from missions/ on, which may include it, reach all of it
// through GetGameState. A part finds the state through its game:
// CGameContext::GetSaveData.

#include "core/PersistentObject.h"
#include "kernel/live/AlertsAndDiscovery.h"
#include "kernel/live/LiveOrders.h"
#include "kernel/live/LiveTeam.h"
#include "kernel/live/MissionState.h"

class COrvaneSaveData;

class CLiveState : public CPersistentObject,
                   public ILiveTeam,
                   public ILiveOrders,
                   public IMissionState,
                   public IAlertsAndDiscovery
{
public:
  // The whole state, for missions/, frontend/ and game/.
  virtual COrvaneSaveData& GetGameState() = 0;
  virtual const COrvaneSaveData& GetGameState() const = 0;
};
