#pragma once
// ILiveOrders: the move orders the players gave their members, as a member's
// AI sees them: when its orders go, their ground markers go with them.

class CLayerPart;

class ILiveOrders
{
public:
  virtual ~ILiveOrders() = default;

  // The member's move entries let go of their markers; the member forgets
  // its group name and is told its process is done.
  virtual void RemoveMoveMarker(CLayerPart* member) = 0;
};
