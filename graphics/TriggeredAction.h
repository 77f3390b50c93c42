#pragma once
// What an animation trigger asks of the action it holds: run it for the
// entity whose animation crossed the trigger's frame. The scripting
// subsystem's actions implement it; graphics names their base class only by
// its registered name.

class CLayerPart;
class CPersistentObject;

class CTriggeredAction
{
public:
  // Runs the action for the entity (null when none) under the run guard; the
  // trace names it by its index in the owner's list. True when it ran and succeeded.
  virtual bool RunForTrigger(CLayerPart* entity, CPersistentObject* owner, int index) = 0;

protected:
  ~CTriggeredAction() = default;
};
