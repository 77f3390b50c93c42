/*
 * Exempts a shot's creator from its collisions and turns the shot to its velocity on contact,
 * before the base class handles the collision.
 */
#include "ai/movement/TurnToBounceDirAI.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityMovable.h"

IMPLEMENT_PERSISTENT(CTurnToBounceDirAI, 1.0f, CShotAI)

void CTurnToBounceDirAI::DeclareProperties(CPropertyBuilder<CTurnToBounceDirAI>&) {}

bool CTurnToBounceDirAI::AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D*)
{
  // The null test comes first because a shot without a creator would otherwise compare equal to a
  // null mover and refuse the contact.
  return mover == nullptr || mover != owner->GetCreatedBy();
}

void CTurnToBounceDirAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                                   const SFloatPair& contactNormal, float firstContact)
{
  if (dynamic_cast<CEntityBase*>(owner->GetCreatedBy()) != nullptr) {
    owner->PlaySoundByName("Laser Bounce.wav");
    if (auto* shot = dynamic_cast<CEntityMovable*>(owner)) {
      SFloatPair velocity{0.0f, 0.0f};
      shot->GetVelocity(velocity);
      // The angle comes from the velocity as it stands now, so the bounce must already have been
      // applied to it.
      shot->SetFacingAngle(FastAtan2(velocity.y, velocity.x));
    }
  }
  CShotAI::OnCollide(owner, other, contactPoint, contactNormal, firstContact);
}
