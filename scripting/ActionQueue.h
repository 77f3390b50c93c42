#pragma once
// CActionQueue: the delayed actions of a layer. A first version: an empty
// queue with its layer; queued actions, their times and the action trace
// list come with the scripting work.

#include "core/PersistentObject.h"

class CLayer;

class CActionQueue : public CPersistentObject
{
  DECLARE_PERSISTENT(CActionQueue)
public:
  CLayer* GetLayer() const { return m_layer; }
  void SetLayer(CLayer* layer) { m_layer = layer; }
  // Runs the actions whose time has come; none can be queued yet.
  void RunDueActions() {}
  // Forgets the trace of actions run so far; there is none yet.
  static void ClearActionTraceList() {}

private:
  CLayer* m_layer = nullptr;
};
