#pragma once
// COrvaneInventoryItemDefinition: the game's item definition, read from the
// item-definition folder like any CInventoryItemDefinition. It adds what the
// game's items, weapons and charged devices need: the weapon's discharge
// action and hit values, the overload variant of the weapon values, energy
// use and recharge, the item's range of use, the cursors and the process it
// offers on the map, its discovery rules, its briefing text and the info
// renderer that shows it in the info bar. It hides the engine properties the
// game does not use (their values are still read and written), never offers
// the drop button, and its items are drawn by no engine HUD or detail
// renderer.

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "items/InventoryItemDefinition.h"
#include "items/Process.h"

#include <cstdint>

class CAction;
class CGameContext;
class CInventoryItem;
class CLayerPart;
class COrvaneInventoryInfoRenderer;

class COrvaneInventoryItemDefinition : public CInventoryItemDefinition
{
  DECLARE_PERSISTENT(COrvaneInventoryItemDefinition)
public:
  COrvaneInventoryItemDefinition();
  ~COrvaneInventoryItemDefinition() override;

  // "Out Of Range Cursor" is kept (never written); other unknown keys are
  // skipped as the root skips them.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  // No game item offers the drop button, whatever its file says; a reset to
  // the defaults does not bring it back either.
  void AfterLoadHook() override;
  void ResetProperties() override;
  // The engine's HUD and detail renderers never draw a game item.
  int GetHudImage() const override { return 0; }
  CPersistentObject* GetHudRenderer() const override { return nullptr; }
  int GetDetailImage() const override { return 0; }
  CPersistentObject* GetDetailRenderer() const override { return nullptr; }

  // Tells the info renderer, when there is one, that an item was used.
  void NotifyItemUsed(CLayerPart* owner) const;
  // The text of the briefing line; null without a dialog-script table, while
  // the script loads, when it does not load or when the line has no text.
  const char* GetBriefingText() const;
  int GetBriefingScript() const { return m_briefingScript; }
  int GetBriefingLine() const { return m_briefingLine; }
  // Chooses the script; its line goes back to the first.
  void SetBriefingScript(int index);
  void SetDiscoveryScript(int index);

  // Negative: no limit.
  float GetItemRange() const { return m_itemRange; }
  // Whether a target that far away may be reached by a use of the item.
  bool IsWithinItemRange(float distance) const { return m_itemRange < 0.0f || distance <= m_itemRange; }
  bool CanUseOnSelf() const { return m_canUseOnSelf != 0; }
  bool OnlyExecutesIfHovering() const { return m_onlyExecuteIfHovering != 0; }
  CProcess& GetProcess() { return m_process; }
  const CProcess& GetProcess() const { return m_process; }
  int GetEntityHoveringCursor() const { return m_entityHoveringCursor; }
  bool ShowsObscuredCursor() const { return m_showObscuredCursor != 0; }
  bool NeedsLineOfSight() const { return m_needLos != 0; }
  bool NeedsPathToUse() const { return m_needPathToUse != 0; }
  int GetObscuredCursor() const { return m_obscuredCursor; }
  // The legacy "Out Of Range Cursor" value; 0 when none was read.
  int GetOutOfRangeCursor() const { return m_outOfRangeCursor; }
  COrvaneInventoryInfoRenderer* GetInfoRenderer() const;
  // Takes the renderer over.
  void SetInfoRenderer(COrvaneInventoryInfoRenderer* renderer);

  int GetHitFlash() const { return m_hitFlash; }
  float GetWeaponDamage() const { return static_cast<float>(m_weaponDamage); }
  float GetShotDuration() const { return m_shotDuration; }
  // "Weapon/Stun Duration" scaled by the game's difficulty (normal without a
  // game): 1.66 times at 1, itself at 2, and 0.25 less per step above 2,
  // never below a quarter.
  float GetStunDuration(CGameContext* game) const;
  static float ScaleStunDuration(float duration, int difficulty);
  bool ShowsStunEffect() const { return m_showStunEffect != 0; }
  int GetDamageType() const { return m_damageType; }
  // Per shot of an energy weapon.
  float GetEnergyUse() const { return m_energyUse; }
  // Units a second.
  float GetEnergyRecharge() const { return m_energyRecharge; }
  CAction* GetDischargeAction() const;
  // Takes the action over.
  void SetDischargeAction(CAction* action);
  bool CanTargetPlayers() const { return m_canTargetPlayers != 0; }
  CAction* GetOverloadDischargeAction() const;
  const char* GetOverloadDischargeSequence() const { return m_overloadDischargeSequence.GetText(); }
  bool RecoversFromOverloadSequence() const { return m_recoverFromOverloadSequence != 0; }
  int GetOverloadShotFlash() const { return m_overloadShotFlash; }
  int GetOverloadShotSound() const { return m_overloadShotSound; }
  int GetUseSound() const { return m_useSound; }

  int GetSelectedIconImage() const { return m_selectedIconImage; }
  const char* GetCountFormatString() const { return m_countFormatString.GetText(); }
  const char* GetEmptyString() const { return m_emptyString.GetText(); }
  int GetCursorModel() const { return m_cursorModel; }
  int GetActiveHudSequence() const { return m_activeHudSequence; }
  bool HasMultipleSettings() const { return m_hasMultipleSettings != 0; }
  bool IsOverloadable() const { return m_isOverloadable != 0; }
  int GetOverloadProjectile() const { return m_overloadProjectile; }

  // Whether a new game counts the item as discovered from the start.
  bool StartsDiscovered() const { return m_startsDiscovered != 0; }
  void SetStartsDiscovered(bool discovered) { m_startsDiscovered = discovered ? 1 : 0; }
  int GetWhoDiscovers() const { return m_whoDiscovers; }
  int GetDiscoveryScript() const { return m_discoveryScript; }
  int GetDiscoveryLine() const { return m_discoveryLine; }
  // The score at which the item may be discovered; -1 never.
  int GetPointsToDiscover() const { return m_pointsToDiscover; }
  int GetPointsToDiscoverInNetgame() const { return m_pointsToDiscoverInNetgame; }
  void SetPointsToDiscover(int single, int network);
  // The definition that replaces this one once it is discovered too; 0 none.
  int GetOverriddenBy() const { return m_overriddenBy; }
  void SetOverriddenBy(int definition) { m_overriddenBy = definition; }

  // Fields the line descriptors reach.
  std::int32_t m_briefingScript = 0;
  std::int32_t m_briefingLine = 0;
  std::int32_t m_discoveryScript = 0;
  std::int32_t m_discoveryLine = 0;

private:
  void ClearDropButton();

  std::int32_t m_useSound = 0;
  float m_itemRange = -1.0f;
  std::uint8_t m_canUseOnSelf = 0;
  std::uint8_t m_onlyExecuteIfHovering = 0;
  CProcess m_process;
  std::int32_t m_entityHoveringCursor = 0;
  std::uint8_t m_showObscuredCursor = 0;
  std::uint8_t m_needLos = 0;
  std::uint8_t m_needPathToUse = 0;
  std::int32_t m_obscuredCursor = 0;
  TObjectPtr<COrvaneInventoryInfoRenderer> m_infoRenderer;
  std::int32_t m_hitFlash = 0;
  std::uint32_t m_weaponDamage = 0;
  float m_shotDuration = 1.0f;
  float m_stunDuration = 30.0f;
  std::uint8_t m_showStunEffect = 1;
  std::int32_t m_damageType = 0;
  float m_energyUse = 20.0f;
  float m_energyRecharge = 2.5f;
  TObjectPtr<CAction> m_dischargeAction;
  std::uint8_t m_canTargetPlayers = 1;
  TObjectPtr<CAction> m_overloadDischargeAction;
  CRefString m_overloadDischargeSequence;
  std::uint8_t m_recoverFromOverloadSequence = 0;
  std::int32_t m_overloadShotFlash = 0;
  std::int32_t m_overloadShotSound = 0;
  std::int32_t m_selectedIconImage = 0;
  CRefString m_countFormatString;
  CRefString m_emptyString;
  std::int32_t m_cursorModel = 0;
  std::int32_t m_activeHudSequence = 0;
  std::uint8_t m_hasMultipleSettings = 0;
  std::uint8_t m_isOverloadable = 0;
  std::int32_t m_overloadProjectile = 0;
  std::uint8_t m_startsDiscovered = 1;
  std::int32_t m_whoDiscovers = 0;
  std::int32_t m_pointsToDiscover = 0;
  std::int32_t m_pointsToDiscoverInNetgame = 0;
  std::int32_t m_overriddenBy = 0;

  // Read from the legacy key "Out Of Range Cursor"; no property, never written.
  int m_outOfRangeCursor = 0;
};

// The item's definition when it is a game definition; none otherwise.
COrvaneInventoryItemDefinition* GetOrvaneItemDefinition(const CInventoryItem* item);
