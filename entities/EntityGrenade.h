#pragma once
// CEntityGrenade: a projectile that a CSetStunMessage can switch from
// exploding with damage to stunning the characters around it.

#include "entities/EntityProjectile.h"

#include <cstdint>

class CEntityGrenade : public CEntityProjectile
{
  DECLARE_PERSISTENT(CEntityGrenade)
public:
  CEntityGrenade();
  ~CEntityGrenade() override;

  // A "CSetStunMessage" arms the grenade; every message then goes on to the
  // AIs and children.
  bool HandleMessage(CAIMessage& message) override;
  // The stun source's deletion ends the link to it.
  void Notify(CPersistentObject* sender, const char* text) override;
  // Armed to stun: the characters within the model's "Damage/Explosion Radial
  // Damage" less half a pixel get a stun message and nothing is damaged.
  void ExplodeOnDeath() override;

  bool ShouldStun() const { return m_shouldStun != 0; }
  CLayerPart* GetStunSource() const { return m_stunSource; }

private:
  void SetStunSource(CLayerPart* source);
  void StunCharactersAround(float radialValue);

  std::uint8_t m_showEffect = 0;
  std::uint8_t m_shouldStun = 0;
  float m_stunDuration = 0.0f;
  // Only passed on; the grenade listens to it so that it never passes on a
  // deleted part.
  CLayerPart* m_stunSource = nullptr;
};
