#pragma once
// CEntityCharacter: the movable entity that acts. It carries an inventory,
// remembers a home position and where its weapon was when it last
// discharged, and decides whether it may use an item: when its weapons use
// ammunition, a weapon needs its rounds or its battery charge. Walking,
// stationary, flying and overlay-walking characters derive from it.

#include "core/RefString.h"
#include "entities/EntityMovable.h"
#include "items/Inventory.h"

#include <cstdint>

class CInventoryItem;
class CInventoryItemDefinition;

class CEntityCharacter : public CEntityMovable
{
  DECLARE_PERSISTENT(CEntityCharacter)
public:
  // Flag word bit of "Inventory/Weapons Use Amo".
  static constexpr std::uint32_t kWeaponsUseAmmunition = 0x40000000;

  CEntityCharacter();
  ~CEntityCharacter() override;

  // --- CLayerPart operations ---
  CInventory* GetInventory() override { return &m_inventory; }
  void StoreHomePosition() override;
  void OnPlaced() override { StoreHomePosition(); }
  // "LastDischargePosX" and "LastDischargePosY" turned by the facing.
  bool GetDischargeOffset(SFloatPair& offset) const override;
  void GetHomePosition(SFloatPair& position) const override { position = SFloatPair{m_homeX, m_homeY}; }
  // The last discharge offset turned to the facing (or to the discharge
  // sequence's rotation nearest to it), its y scaled to the ground plane.
  const SFloatPair* GetWeaponOffset() const override;
  void OnEnterLayer(CLayer* layer) override;
  // Only while Active: the inventory, then the movable update.
  void Update(float step) override;

  // --- New virtual operation ---
  // Nothing while the game is paused.
  virtual void UpdateInventory(float step);

  CInventory& GetInventoryObject() { return m_inventory; }
  void SetLastDischarge(const SFloatPair& offset, const char* sequenceName);
  int GetLastDischargeDefinitionIndex() const { return m_lastDischargeDefinition; }
  void SetLastDischargeDefinitionIndex(int index) { m_lastDischargeDefinition = index; }
  // Entry 0 for an index past the table (-1 included).
  CInventoryItemDefinition* GetLastDischargeItemDefinition() const;
  // Whether the item in focus for the inventory type may be used now.
  bool CanUseItem(int inventoryType);
  bool CanUseItemObject(const CInventoryItem* item);
  bool WeaponsUseAmmunition() const { return (GetFlags() & kWeaponsUseAmmunition) != 0; }

protected:
  // The update of the walking and stationary characters: the ground hurts
  // them whether they are Active or not.
  void UpdateOnGround(float step);

private:
  CInventory m_inventory;
  float m_homeX = 0.0f;
  float m_homeY = 0.0f;
  float m_lastDischargeX = 0.0f;
  float m_lastDischargeY = 0.0f;
  // Written by the const query GetWeaponOffset, whose answer points to it.
  mutable SFloatPair m_turnedWeaponOffset{0.0f, 0.0f};
  CRefString m_lastDischargeSequence;
  std::int32_t m_lastDischargeDefinition = -1;
};
