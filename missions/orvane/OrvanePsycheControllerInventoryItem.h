#pragma once
// COrvanePsycheControllerInventoryItem: the item a taken-over character
// carries while it is controlled. It mirrors the displacement item's energy
// and on state for the info bar, and its switch switches that item (so
// switching it off ends the control). Without its item it reads as on with
// no energy and ignores its switch.

#include "core/WeakRef.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"

#include <cstdint>

class COrvanePsycheDisplacementInventoryItem;

class COrvanePsycheControllerInventoryItem : public COrvaneChargeInventoryItem
{
  DECLARE_PERSISTENT(COrvanePsycheControllerInventoryItem)
public:
  // What the on state reads without an item: not 0, so on.
  static constexpr std::uint8_t kOrphanActiveValue = 68;

  // "Delete" of its item forgets it.
  void Notify(CPersistentObject* sender, const char* text) override;
  // Mirrors the item; no enhancement and no charge of its own.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  bool IsReady(CLayerPart*) const override { return false; }
  float GetCharge() const override { return m_currentCharge; }
  bool IsActive() const override { return m_mirroredActive != 0; }
  // Passed on to the item with the same holder.
  void Activate(CLayerPart* holder) override;
  void Deactivate(CLayerPart* holder) override;

  void SetItem(COrvanePsycheDisplacementInventoryItem* item);
  COrvanePsycheDisplacementInventoryItem* GetItem() const;
  std::uint8_t GetMirroredActive() const { return m_mirroredActive; }

private:
  TWeakRef<COrvanePsycheDisplacementInventoryItem> m_item{this};
  std::uint8_t m_mirroredActive = 0;
  float m_currentCharge = 0.0f;
};
