#pragma once
// CInventoryItemDefinition: what every item of one kind shares, loaded from
// the item-definition table. A first version: the name running texts give
// the items ("Printable Item Name"), the inventory type, the weapon values
// that the characters' firing behaviours read (discharge sequence, shoot
// angle, ammunition, rounds, energy, shot action, projectile) and the reuse
// delay, the strike values, shot sound and projectile descriptions that the
// weapon discharge reads, the default item pickups give and "Can Only Have
// One"; the info text, pictures, renderers and generation
// data come with the items subsystem, and with them the strike damage type's
// default "Physical" (until then entry 0 of the damage-type list).

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "items/ProjectileInfo.h"

#include <cstdint>

class CAction;
class CInventoryItem;
class CNamedList;

// The inventory types the first version knows: the focus groups of
// CInventory. The type list read from "Inventory/Item Types" comes with the
// items subsystem.
enum EInventoryType : std::int32_t {
  InventoryTypePrimary = 0,
  InventoryTypeSecondary = 1,
  InventoryTypeNone = 2,
};

CNamedList* InventoryTypeList();
// The index of the type of that name ("Primary", "Secondary"); -1 for none.
int FindInventoryType(const char* name);

class CInventoryItemDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryItemDefinition)
public:
  CInventoryItemDefinition();
  ~CInventoryItemDefinition() override;

  int GetInventoryType() const { return m_inventoryType; }
  // The name running texts give items of the definition; an empty name
  // leaves them out of lists.
  const char* GetPrintableItemName() const { return m_printableItemName.GetText(); }
  void SetPrintableItemName(const char* name) { m_printableItemName = name; }
  // 0 names no projectile model.
  int GetProjectileModel() const { return m_projectileModel; }
  void SetProjectileModel(int model) { m_projectileModel = model; }
  int GetShotFlash() const { return m_shotFlash; }
  // The entry of the item-definition table of the ammunition; -1 for none.
  int GetAmmunition() const { return m_ammunition; }
  bool UsesAmmunition() const { return m_ammunition >= 0; }
  // "Weapon/Max Shoot Angle" in radians.
  float GetMaxShootAngle() const;
  const char* GetDischargeSequence() const { return m_dischargeSequence.GetText(); }
  bool GetRecoverFromDischarge() const { return m_recoverFromDischarge != 0; }
  int GetRoundsNeeded() const { return m_roundsNeeded; }
  float GetEnergy() const { return m_energy; }
  // The action that performs a shot; none for most items.
  CAction* GetNewShotAction() const;
  // Takes the action over.
  void SetNewShotAction(CAction* action);
  // The field that holds the shot action, for the run guard's trace.
  const void* GetNewShotActionField() const { return &m_newShotAction; }
  float GetReuseDelay() const { return m_reuseDelay; }
  float GetStrikeDamage() const { return m_strikeDamage; }
  int GetStrikeDamageType() const { return m_strikeDamageType; }
  float GetStrikeDamageRadius() const { return m_strikeDamageRadius; }
  // An entry of the sound bank; 0 plays nothing.
  int GetShotSound() const { return m_shotSound; }
  std::uint32_t GetProjectileCount() const { return m_projectiles.GetCount(); }
  const CProjectileInfo& GetProjectile(std::uint32_t index) const { return m_projectiles[index]; }
  // The prototype item of the kind that pickups give; none when missing.
  CInventoryItem* GetDefaultInventoryItem() const;
  // Takes the item over.
  void SetDefaultInventoryItem(CInventoryItem* item);
  // An inventory holds at most one item of the kind.
  bool CanOnlyHaveOne() const { return (m_flags & kCanOnlyHaveOne) != 0; }

private:
  CRefString m_printableItemName;
  std::int32_t m_inventoryType = InventoryTypeNone;
  std::int32_t m_shotFlash = 0;
  std::int32_t m_ammunition = -1;
  float m_maxShootAngle = 10.0f;
  float m_strikeDamage = 0.0f;
  std::int32_t m_strikeDamageType = 0;
  float m_strikeDamageRadius = 10.0f;
  CRefString m_dischargeSequence;
  std::uint8_t m_recoverFromDischarge = 1;
  float m_energy = 0.0f;
  std::int32_t m_roundsNeeded = 1;
  TObjectPtr<CAction> m_newShotAction;
  std::int32_t m_shotSound = 0;
  std::int32_t m_projectileModel = 0;
  TObjectArray<CProjectileInfo> m_projectiles;
  float m_reuseDelay = 0.0f;
  static constexpr std::uint32_t kCanOnlyHaveOne = 32;
  std::uint32_t m_flags = 0;
  TObjectPtr<CInventoryItem> m_defaultInventoryItem;
};
