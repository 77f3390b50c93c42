#pragma once
// COrvaneInventoryItem: the game's item. Every use goes the same way: the
// item places its definition's "Weapon/Discharge Action" relative to its
// holder and runs it with the holder as instigator; when the action
// succeeds, the item starts its reuse delay and its definition's info
// renderer hears of the use. An item given an "Enhance Time" reaches a
// quarter further until that time runs out.

#include "items/InventoryItem.h"

class CAction;
class CLayerPart;

class COrvaneInventoryItem : public CInventoryItem
{
  DECLARE_PERSISTENT(COrvaneInventoryItem)
public:
  // Range, strike radius and weapon damage grow by this while enhanced.
  static constexpr float kEnhanceFactor = 1.25f;

  // --- CInventoryItem operations ---
  // The enhancement countdown, then the reuse delay.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // The enhancement does nothing when it ends, so the step is the two
  // countdowns.
  bool StepsByCountdownOnly() const override { return typeid(*this) == typeid(COrvaneInventoryItem); }
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;
  void RemoveFromOwner(CLayerPart* owner) override;
  // The definition's "Reuse Delay", then its info renderer hears of the use.
  void StartReuseDelay(CLayerPart* owner) override;
  // The state record of the item's class (ItemNetState.h).
  bool WriteNetState(CNetPacket& packet, bool withType) const override;
  bool ReadNetState(CNetPacket& packet) override;

  // --- New virtual operations ---
  virtual void SetEnhanceTime(CLayerPart* holder, float seconds);
  // Called once when the enhancement runs out; nothing to undo here.
  virtual void EndEnhancement(CLayerPart*) {}
  // The reach of a strike with the item: the game definition's "Weapon/Strike
  // Damage Radius", a quarter more while enhanced; 0 without a game definition.
  virtual float GetStrikeRadius() const;
  // "Item Range", a quarter more while enhanced (negative: no limit); 0
  // without a game definition.
  virtual float GetItemRange() const;
  // Energy weapons give their store.
  virtual float GetCharge() const { return 0.0f; }
  virtual bool IsActive() const { return false; }
  // Places the discharge action at the offsets and runs it on the target
  // (which may be none); true when it succeeded and the use was counted.
  virtual bool UseOn(CLayerPart* holder, CLayerPart* target, float forward, float lateral, float height);
  // The game definition's discharge action; none without one.
  virtual CAction* GetDischargeAction() const;

  // Kept beside the reuse delay, in the holder's packed slots while held.
  float GetEnhanceTime() const { return Timer(); }
  // A time other than 0 enhances, even a negative one.
  bool IsEnhanced() const { return Timer() != 0.0f; }

protected:
  const float* OwnTimer() const override { return &m_enhanceTime; }

private:
  float m_enhanceTime = 0.0f;
};
