/*
 * Decides what a shot may hit and destroys it on contact. AllowCollision filters by the shot's
 * creator, and OnCollide acts on the hits that remain before handing them to CShotAI.
 */
#include "ai/combat/ExplodeOnImpact.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityProjectile.h"

IMPLEMENT_PERSISTENT(CExplodeOnImpact, 1.0f, CShotAI)

void CExplodeOnImpact::DeclareProperties(CPropertyBuilder<CExplodeOnImpact>&) {}

bool CExplodeOnImpact::AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D*)
{
  CLayerPart* creator = owner->GetCreatedBy();
  // Leaving early here also keeps two projectiles without a creator from counting as shots of the
  // same shooter below.
  if (creator == nullptr) {
    return true;
  }
  if (mover == creator) {
    return false;
  }
  auto* projectile = dynamic_cast<CEntityProjectile*>(mover);
  return projectile == nullptr || projectile->GetCreatedBy() != creator;
}

void CExplodeOnImpact::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                 const SFloatPair& contactNormal, float firstContact)
{
  auto* shot = dynamic_cast<CEntityDestructable*>(owner);
  if (owner->GetCreatedBy() != nullptr && shot != nullptr) {
    // The shot is moved first, so that its death takes place at the contact point.
    shot->SetPosition(contactPoint.x, contactPoint.y);
    const float hitPoints = shot->GetMaxHitPoints();
    if (hitPoints != 0.0f) {
      shot->TakeDamage(hitPoints, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
    } else {
      shot->Die();
    }
  }
  CShotAI::OnCollide(owner, other, contactPoint, contactNormal, firstContact);
}
