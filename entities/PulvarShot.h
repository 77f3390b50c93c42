#pragma once
// CPulvarShot: the energy-weapon beam. An animated line that grows from the
// muzzle along its direction at 1,500 pixels a second, stops at its maximum
// length or at the first solid part it meets, applies the weapon's hit to
// that part, holds until its duration is over and then shrinks from the
// muzzle end until it is gone. A flash entity marks the muzzle while the
// beam grows and holds, another the point of impact.

#include "entities/EntityAnimated.h"
#include "entities/EntityAnimatedLine.h"

#include <cstdint>

class CLayer;
class COrvaneWeaponInventoryItem;

class CPulvarShot : public CEntityAnimatedLine
{
  DECLARE_PERSISTENT(CPulvarShot)
public:
  static constexpr float kSpeed = 1500.0f;
  // The noise a squad member's hit makes.
  static constexpr float kHitNoiseRadius = 200.0f;
  static constexpr float kHitNoiseTime = 1.5f;

  CPulvarShot();
  // Leaves the flashes' and the shooter's listener lists; the flashes are
  // not deleted here (the shot kills them when it ends).
  ~CPulvarShot() override;

  // "Died" from a referred part: the shot leaves its listener list and
  // forgets it; "Delete": forgets it.
  void Notify(CPersistentObject* sender, const char* text) override;
  // Grows, holds or shrinks the beam, sweeps it for a hit until it has one,
  // animates the flashes and rebuilds the bands.
  void Update(float step) override;
  CLayerPart* GetCreatedBy() const override { return m_createdBy.Get(); }
  // Leaves the old shooter's listener list and joins the new one's.
  void SetCreatedBy(CLayerPart* creator) override;

  // --- Set-up, in the order the weapon-fire action calls them ---
  // Also starts the length at 0.
  void SetDuration(float seconds);
  void SetMaxLength(float pixels) { m_maxLength = pixels; }
  void SetDirection(const SFloatPair& unit) { m_dirVector = unit; }
  const SFloatPair& GetDirVector() const { return m_dirVector; }
  // Both ends at the point.
  void SetOrigin(const SFloatPair& point);
  void SetWeapon(COrvaneWeaponInventoryItem* weapon);
  // The muzzle and impact flashes of the weapon's game definition, added to
  // the layer; none without a weapon or such a definition.
  void CreateFlashes(CLayer* layer);

  float GetDuration() const { return m_duration; }
  bool IsEndMoving() const { return m_endIsMoving != 0; }
  bool IsStartMoving() const { return m_startIsMoving != 0; }
  bool HasCollided() const { return m_collided != 0; }
  const SFloatPair& GetStartPos() const { return m_startPos; }
  const SFloatPair& GetEndPos() const { return m_endPos; }
  float GetCurLength() const { return m_curLength; }
  float GetMaxLength() const { return m_maxLength; }
  COrvaneWeaponInventoryItem* GetWeapon() const;
  CEntityAnimated* GetStartFlash() const { return m_startFlash.Get(); }
  CEntityAnimated* GetEndFlash() const { return m_endFlash.Get(); }

private:
  CEntityAnimated* CreateFlash(int model, CLayer* layer, const char* name, bool visible);
  // The weapon while it still lies in the shooter's inventory (the item is
  // deleted with it), or without a shooter the weapon as given.
  COrvaneWeaponInventoryItem* UsableWeapon() const;
  void Sweep();
  void OnHit(CLayerPart* partHit, const SFloatPair& point);
  void EndBeam();
  void AnimateFlash(CEntityAnimated* flash, const SFloatPair& at, float step);
  void Forget(CEntityAnimated* flash);

  float m_duration = 1.0f;
  std::uint8_t m_endIsMoving = 1;
  std::uint8_t m_startIsMoving = 0;
  std::uint8_t m_collided = 0;
  SFloatPair m_dirVector{0.0f, 0.0f};
  SFloatPair m_startPos{0.0f, 0.0f};
  SFloatPair m_endPos{0.0f, 0.0f};
  float m_curLength = 0.0f;
  float m_maxLength = 0.0f;
  TObjectRef<COrvaneWeaponInventoryItem> m_weapon;
  TObjectRef<CEntityAnimated> m_startFlash;
  TObjectRef<CEntityAnimated> m_endFlash;
  TObjectRef<CLayerPart> m_createdBy;
};
