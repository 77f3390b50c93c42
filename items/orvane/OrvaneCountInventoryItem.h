#pragma once
// COrvaneCountInventoryItem: the game's consumable: a counted item used the
// way every game item is (COrvaneInventoryItem), each successful use taking
// one unit and playing the definition's "Use Sound". With "Consume When
// Empty" the last unit takes the item out of its holder's inventory; without
// it the item stays at 0 and is never ready again.

#include "items/CountInventoryItem.h"

#include <cstdint>

class CAction;

class COrvaneCountInventoryItem : public CCountInventoryItem
{
  DECLARE_PERSISTENT(COrvaneCountInventoryItem)
public:
  COrvaneCountInventoryItem();

  // --- CInventoryItem operations ---
  // The state record of the class (ItemNetState.h).
  bool WriteNetState(CNetPacket& packet, bool withType) const override;
  bool ReadNetState(CNetPacket& packet) override;
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // The enhancement does nothing when it ends, so the step is the two
  // countdowns.
  bool StepsByCountdownOnly() const override { return typeid(*this) == typeid(COrvaneCountInventoryItem); }
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;
  // Only an emptied item with "Consume When Empty" leaves.
  void RemoveFromOwner(CLayerPart* owner) override;
  // No reuse delay running and units left.
  bool IsReady(CLayerPart* holder) const override;
  // Nothing with no units left; else the delay, one unit, the removal of an
  // emptied item and the notice to the definition's info renderer.
  void StartReuseDelay(CLayerPart* owner) override;
  // The units, then the "Use Sound" at the holder.
  int Consume(CLayerPart* owner, int amount) override;

  // --- New virtual operations, as COrvaneInventoryItem's ---
  virtual void SetEnhanceTime(CLayerPart* holder, float seconds);
  virtual void EndEnhancement(CLayerPart*) {}
  virtual bool IsActive() const { return false; }
  virtual float GetStrikeRadius() const;
  virtual float GetItemRange() const;
  virtual bool UseOn(CLayerPart* holder, CLayerPart* target, float forward, float lateral, float height);
  virtual CAction* GetDischargeAction() const;

  // Kept beside the reuse delay, in the holder's packed slots while held.
  float GetEnhanceTime() const { return Timer(); }
  bool IsEnhanced() const { return Timer() != 0.0f; }
  bool ConsumesWhenEmpty() const { return m_consumeWhenEmpty != 0; }
  void SetConsumeWhenEmpty(bool consume) { m_consumeWhenEmpty = consume ? 1 : 0; }

protected:
  const float* OwnTimer() const override { return &m_enhanceTime; }

private:
  std::uint8_t m_consumeWhenEmpty = 1;
  float m_enhanceTime = 0.0f;
};
