#pragma once
// CInventoryItem: one item a character carries, an instance of an item
// definition: the definition's index, the reuse delay that keeps a used item
// from being ready, and the listeners told when it is deleted. The base of
// every item class: inventories, actions and weapons handle any item through
// its virtual operations. An item has no count (CCountInventoryItem adds one).

#include "core/ListenerHost.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "items/HeldItemDelays.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

class CBroadcaster;
class CFloatProperty;
class CFrameInterface;
class CInventoryHUDRenderer;
struct SHudRenderValues;
class CInventory;
class CStatsInventoryItem;
class CInventoryItemDefinition;
class CLayerPart;
class CNetPacket;

class CInventoryItem : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CInventoryItem)
public:
  CInventoryItem() = default;
  // Tells the listeners "Delete" before the item goes.
  ~CInventoryItem() override;

  // Listeners hear of the item's end as they do of a layer part's. The list
  // is made with the first listener and goes with the last. It is stored with
  // the item, so that the listeners of a loaded item join it again in their
  // order, but it is a link of the running game: a reset or a copy of another
  // item's properties keeps this item's own list.
  void ResetProperties() override;
  void CopyPropertiesFrom(const CPersistentObject& other) override;
  void AddListener(CPersistentObject* listener) override;
  void RemoveListener(CPersistentObject* listener) override;
  CBroadcaster* GetBroadcaster() const;

  int GetDefinitionIndex() const { return m_definitionIndex; }
  void SetDefinitionIndex(int index) { m_definitionIndex = index; }
  // The entry of the item-definition table, loaded on first use (entry 0
  // for an index past the count); none when it is not a definition.
  CInventoryItemDefinition* GetDefinition() const;
  // The "Inventory Type" of the definition; -1 without one.
  int GetInventoryType() const;

  // The definition's "Weapon/Discharge Sequence"; "Shoot1" without one.
  const char* GetDischargeSequence(CLayerPart* owner) const;

  // Draws through the definition's HUD renderer, else through the fallback
  // when one is given; 0 when nothing drew.
  virtual int RenderHud(CFrameInterface* target, const SHudRenderValues& values, CInventoryHUDRenderer* fallback) const;
  // Draws the detail view through the definition's detail renderer.
  virtual void RenderDetail(CFrameInterface* target, int x, int y, const CInventory* inventory) const;
  // The detail view's record for the item (this item or another of its
  // kind) in the inventory: the definition's detail renderer gives it; else
  // (or when it gives none) the entry name and "Qty %u" in "Blue". None
  // without a definition or for a record of the category "NOT AN ITEM".
  // The caller deletes it.
  virtual CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) const;

  // The item's state for a player's info bar: the engine's items have none,
  // so they write nothing (false) and read nothing; the game's items send
  // their records, preceded by their message type with the flag.
  virtual bool WriteNetState(CNetPacket&, bool /*withType*/) const { return false; }
  virtual bool ReadNetState(CNetPacket&) { return true; }

  // Every step of the holder's inventory: counts the reuse delay down to
  // exactly 0 (items that recharge add their own).
  virtual void Update(CLayerPart* owner, CInventory* inventory, float step);
  // Whether the item's step is only the countdown of its delay, and of its
  // timer when its class keeps one, so that the holder may count them down
  // packed. Each class answers for itself alone: a class derived from it may
  // add work to its step.
  virtual bool StepsByCountdownOnly() const { return typeid(*this) == typeid(CInventoryItem); }

  // Not ready while the reuse delay runs (weapons add their own conditions).
  virtual bool IsReady(CLayerPart* character) const;
  // The definition's "Reuse Delay"; unchanged without a definition.
  virtual void StartReuseDelay(CLayerPart* owner);
  // The remaining reuse delay.
  float GetReuseDelay() const { return m_delayHolder != nullptr ? m_delayHolder->DelayAt(m_delaySlot) : m_reuseDelay; }
  void SetCurrentDelay(float seconds) { Delay() = seconds; }
  void CountDownReuseDelay(float step);
  // The delay after a step: exactly 0 rather than a little below, so that it
  // reads as "ready" and saves as 0.
  // Written as a maximum so that packed delays count down in vector steps;
  // delay - step is 0 or more exactly when delay >= step.
  static float CountedDown(float delay, float step) { return std::max(delay - step, 0.0f); }
  // A timer's step: it counts down only while positive (a negative or 0 one
  // stays), and to exactly 0 at its end. Written as selections so that packed
  // timers count down in vector steps.
  static float CountedDownTimer(float seconds, float step)
  {
    const float left = seconds - step;
    return seconds <= 0.0f ? seconds : (left > 0.0f ? left : 0.0f);
  }

  // -1: an item without a count. Counted items replace these three.
  virtual int GetQuantity() const { return -1; }
  virtual void AddQuantity(int) {}
  virtual void SetQuantity(int) {}
  // Takes the item out of the owner's inventory, which deletes it at the
  // end of its next update; nothing when the owner has none.
  virtual void RemoveFromOwner(CLayerPart* owner);

  // Whether the character may use the item now: ready, and with the
  // ammunition or charge its weapons need (the rule is the character's).
  bool CanBeUsedBy(CLayerPart* character) const;

  // Whether a copy of the item may join the owner's inventory: not without
  // one, nor a second "Can Only Have One" item, nor an item that a held
  // item's "Required Item" chain replaces.
  virtual bool CanBeAddedTo(CLayerPart* owner) const;
  // Adds a copy of the item to the owner's inventory and removes the held
  // items that its "Required Item" chain names (an upgrade discards what it
  // replaces); the source is the pickup it comes from, or none. The item
  // itself stays with its holder.
  virtual void AddTo(CLayerPart* source, CLayerPart* owner) const;
  // Whether the definition's required-item chain, followed from the
  // definition of the index, reaches the target. A chain that comes back to
  // a definition it passed stops there.
  static bool ChainReaches(int definitionIndex, int target);

protected:
  // The field of a class that keeps a timer beside its delay (the game's
  // enhancement time), which the holder then keeps and counts down with the
  // delay while the item is linked; none for the classes without one.
  virtual const float* OwnTimer() const { return nullptr; }
  // The timer where it lives now: in the holder while linked, else in the
  // class's own field. Only for classes that keep one.
  float& Timer() { return m_delayHolder != nullptr ? m_delayHolder->TimerAt(m_delaySlot) : OwnTimerField(); }
  float Timer() const { return m_delayHolder != nullptr ? m_delayHolder->TimerAt(m_delaySlot) : *OwnTimer(); }
  // A float property of the timer (default 0, unbounded), reached through
  // the item, so that reading, writing, copying and storing find the timer in
  // the holder while linked.
  static CFloatProperty* NewTimerProperty(const char* name, std::uint32_t flags);

private:
  // The holder's packed delays link and unlink the item.
  friend class CHeldItemDelays;

  float& Delay() { return m_delayHolder != nullptr ? m_delayHolder->DelayAt(m_delaySlot) : m_reuseDelay; }
  float& OwnTimerField() { return *const_cast<float*>(OwnTimer()); }
  // Hands the delay, and the timer of a class with one, to the holder's slot
  // (taking them back from another holder it was linked to first). The
  // holder has room for timers when the item has one.
  void LinkTo(CHeldItemDelays& holder, std::int32_t slot);
  // Takes the delay and timer back from the holder, whose slot is left empty.
  void Unlink();

  std::int32_t m_definitionIndex = 0;
  // The delay while the item is linked to no holder.
  float m_reuseDelay = 0.0f;
  CHeldItemDelays* m_delayHolder = nullptr;
  std::int32_t m_delaySlot = -1;
  TObjectPtr<CBroadcaster> m_broadcaster;
};
