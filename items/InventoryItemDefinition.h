#pragma once
// CInventoryItemDefinition: what every item of one kind shares, loaded from
// the item-definition table: its names and info text, inventory type,
// buttons, pictures and renderers, weapon data, reuse delay and generation
// data. Stored files may still name the class by its old misspelling
// "CInventoryItemDefiniton", which keeps loading.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "items/ProjectileInfo.h"

#include <cstdint>

class CAction;
class CInventoryItem;

class CInventoryItemDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryItemDefinition)
public:
  CInventoryItemDefinition();
  ~CInventoryItemDefinition() override;

  // Items reach pictures and renderers only through these, so a derived
  // definition can replace them.
  virtual int GetHudImage() const { return m_hudImage; }
  virtual CPersistentObject* GetHudRenderer() const;
  virtual int GetDetailImage() const { return m_detailImage; }
  virtual CPersistentObject* GetDetailRenderer() const;

  const char* GetInfoText() const { return m_infoText.GetText(); }
  int GetInventoryType() const { return m_inventoryType; }
  // The button and "Can Only Have One" bits (see the k...Button constants).
  std::uint32_t GetFlags() const { return m_flags; }
  int GetPowerUpModel() const { return m_powerUpModel; }
  // Ingredient slot 0 to 2: its quantity and its entry of the definition table.
  std::uint32_t GetIngredientQuantity(int slot) const;
  int GetIngredientType(int slot) const;
  // The definition this item replaces; entry 0 means none.
  int GetRequiredItem() const { return m_requiredItem; }
  bool MustBeDiscoveredFirst() const { return m_mustBeDiscoveredFirst != 0; }
  int GetIconImage() const { return m_iconImage; }
  int GetGeneratorIconImage() const { return m_generatorIconImage; }
  int GetSwitchInventorySound() const { return m_switchInventorySound; }
  bool IsDisplayedInInventory() const { return m_displayInInventory != 0; }
  // The name running texts give items of the definition; an empty name
  // leaves them out of lists.
  const char* GetPrintableItemName() const { return m_printableItemName.GetText(); }
  void SetPrintableItemName(const char* name) { m_printableItemName = name; }
  // 0 names no projectile model.
  int GetProjectileModel() const { return m_projectileModel; }
  void SetProjectileModel(int model) { m_projectileModel = model; }
  int GetShotFlash() const { return m_shotFlash; }
  // The entry of the item-definition table of the ammunition; entry 0 for
  // none (an energy weapon).
  int GetAmmunition() const { return m_ammunition; }
  bool UsesAmmunition() const { return m_ammunition > 0; }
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

  static constexpr std::uint32_t kPlaceButton = 1;
  static constexpr std::uint32_t kDropButton = 2;
  static constexpr std::uint32_t kDisableButton = 4;
  static constexpr std::uint32_t kUseButton = 8;
  static constexpr std::uint32_t kDeepStorageButton = 16;
  static constexpr std::uint32_t kCanOnlyHaveOne = 32;
  static constexpr std::uint32_t kUndefinedButton = 64;
  static constexpr int kIngredientCount = 3;

private:
  CRefString m_infoText;
  CRefString m_printableItemName;
  std::int32_t m_powerUpModel = 0;
  std::uint32_t m_ingredient1Quantity = 0;
  std::int32_t m_ingredient1Type = 0;
  std::uint32_t m_ingredient2Quantity = 0;
  std::int32_t m_ingredient2Type = 0;
  std::uint32_t m_ingredient3Quantity = 0;
  std::int32_t m_ingredient3Type = 0;
  std::int32_t m_requiredItem = 0;
  std::uint8_t m_mustBeDiscoveredFirst = 0;
  std::int32_t m_iconImage = 0;
  std::int32_t m_generatorIconImage = 0;
  std::int32_t m_detailImage = 0;
  std::int32_t m_hudImage = 0;
  TObjectPtr<CPersistentObject> m_hudRenderer;
  TObjectPtr<CPersistentObject> m_detailRenderer;
  // An entry of the type list "Inventory Item Types".
  std::int32_t m_inventoryType;
  std::int32_t m_shotFlash = 0;
  std::int32_t m_ammunition = 0;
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
  std::int32_t m_switchInventorySound = 0;
  std::uint8_t m_displayInInventory = 1;
  std::uint32_t m_flags = 0;
  TObjectPtr<CInventoryItem> m_defaultInventoryItem;
};
