#pragma once
// CEntityDestructable: an entity with hit points. It counts damage against
// the maximum its model states ("Damage/Hit Points"; 0 without model, and
// then it never takes damage), lets its AIs lower incoming damage, runs its
// "Destroyed Action" and dies when the damage reaches the maximum, applying
// the death behaviour its "Default Death Type" names. Collisions with
// damaging entities and damaging ground become damage too.

#include "core/ObjectProperties.h"
#include "kernel/EntityBase.h"

#include <cstdint>

class CAction;

class CEntityDestructable : public CEntityBase
{
  DECLARE_PERSISTENT(CEntityDestructable)
public:
  CEntityDestructable();
  ~CEntityDestructable() override;

  // --- CLayerPart operations ---
  // Only while Active.
  void Update(float step) override;
  // The AIs hear of the collision first; then a damaging entity hurts this
  // one, the damage coming from its creator.
  void NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float firstContact) override;
  // A part placed dead on the map stays dead with its full damage; one
  // left with the list's first death type dies the model's own default
  // instead: "<suffix> Default", the suffix following the model name's
  // first '-'.
  void PrepareAfterLoad(CModel* model) override;

  // --- New virtual operations, in slot order ---
  // The end of the death sequence: the death behaviour (or the deletion
  // mark), "Died", the game's part-died hook. Nothing more when a behaviour
  // activity already runs (a death behaviour under way).
  virtual void Die();
  // Lowers the damage, not below 0; it does not bring a destroyed entity
  // back.
  virtual void Repair(float amount);
  virtual void TakeDamage(float amount, int damageType, CLayerPart* source);

  float GetHitPoints() const;
  float GetMaxHitPoints() const;
  // 0 without a maximum (no model).
  float GetHealthFraction() const;
  float GetCurrentDamage() const { return m_currentDamage; }
  // As the map states it (a part placed dead); no death follows.
  void SetCurrentDamage(float damage) { m_currentDamage = damage; }
  bool IsAlive() const { return GetMaxHitPoints() > m_currentDamage; }
  int GetCollideDamageType() const;
  // The damage per second of the ground texture under the centre, for the
  // step; characters call it as they walk.
  void TakeGroundDamage(float step);
  int GetDeathType() const { return m_deathType; }
  void SetDeathType(int index) { m_deathType = index; }
  // Takes the action over (the old one is deleted).
  void SetDestroyedAction(CAction* action);

  // The damage type "!None", which no damage may have, and "Unavoidable".
  static int GetNoneDamageType();
  static int GetUnavoidableDamageType();

protected:
  float m_currentDamage = 0.0f;
  std::uint8_t m_showHealthIfPlayer = 1;
  TObjectPtr<CAction> m_destroyedAction;
  std::int32_t m_deathType = 0;

  // A behaviour activity (a death behaviour or a play-then-delete) runs:
  // the entity is already on its way out.
  bool HasBehaviorActivity();

private:
  void OfferToAttackingCharacter(CLayerPart* source);
  void Destroyed();
};
