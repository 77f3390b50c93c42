#pragma once
// CActionQueue: the delayed actions of one layer. Each item holds its own
// copy of an action, the context to run it with and the game time at which
// it is due; the layer runs the due items once per update, after its parts.
// The items are part of the layer's record, so pending actions survive saving
// and loading; due times are absolute game times, which stand still while
// the game is paused.
//
// Due items run in the order they were added, not by due time. An item
// added while the queue runs (a delay of 0) runs in the same update, up to a
// bound: content that keeps re-queuing itself must not stall the update, so
// what is added beyond it waits for the next update.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CAction;
class CActionQueueItem;
class CLayer;
class CLayerPart;
class CLayerPartAI;

class CActionQueue : public CPersistentObject
{
  DECLARE_PERSISTENT(CActionQueue)
public:
  // Items added during one pass that may still run in it.
  static constexpr std::uint32_t kMaximumAddedPerPass = 1000;

  CActionQueue() = default;

  CLayer* GetLayer() const { return m_layer; }
  void SetLayer(CLayer* layer) { m_layer = layer; }
  // The queue of the layer's record; none without a layer.
  static CActionQueue* OfLayer(CLayer* layer);
  // The game clock in seconds (0 without an application).
  static float GetGameTime();

  // Appends an item due in delay seconds that owns the action; nothing
  // without an action. Callers pass a copy, never an action owned elsewhere.
  void Add(float delay, CLayerPart* instigator, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
           CLayerPart* targetPart, CAction* action);
  // Queues a copy of the action on the layer's queue, without a target part;
  // nothing without a layer.
  static void AddCloneToLayer(CLayer* layer, float delay, CLayerPart* instigator, CLayerPart* triggerPart,
                              CLayerPartAI* triggerAI, const CAction& action);

  // Runs and removes every item due by now (the step is not used: due times
  // are game times).
  void RunDueActions(float step = 0.0f);

  std::uint32_t GetItemCount() const { return m_items.GetCount(); }
  // None for an empty element or past the end.
  CActionQueueItem* GetItem(std::uint32_t index) const;

  // Empties the action trace list (the layer calls it whenever a map is loaded).
  static void ClearActionTraceList();

private:
  // Runs one due item's action: applied to its target part when it has one,
  // else run under the guard with this queue as owner.
  void RunItem(CActionQueueItem& item);
  // Closes the gaps the run items left, keeping the order.
  void RemoveEmptySlots();

  TArray<TObjectPtr<CActionQueueItem>> m_items;
  CLayer* m_layer = nullptr;
  bool m_running = false;
};
