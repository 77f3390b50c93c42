/*
 * Narrows the looping cycle of the base class to a single shot: Begin skips the aiming and raises
 * the arm itself, and Update stops at the finished state before the base can start over.
 */
#include "entities/ShootWeaponOnceBehavior.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CShootWeaponOnceBehavior, 1.0f, CShootWeaponBehavior)

void CShootWeaponOnceBehavior::DeclareProperties(CPropertyBuilder<CShootWeaponOnceBehavior>&) {}

bool CShootWeaponOnceBehavior::Begin(CEntityAnimated* entity)
{
  CShootWeaponBehavior::Begin(entity);
  auto* character = dynamic_cast<CEntityCharacter*>(entity);
  COrvaneWeaponInventoryItem* weapon = character != nullptr ? FindUsableWeapon(character) : nullptr;
  if (weapon == nullptr) {
    // The base Begin has left the state at idle, from which Update would go on to aim and fire.
    m_state = ShootWeaponFinished;
    return false;
  }
  character->SetCurrentTarget(nullptr);
  SFloatPair ahead;
  character->GetCenter(ahead);
  // The facing is in radians; at 0 the point lies at x + 200 with y unchanged.
  ahead.x += kAimDistance * std::cos(character->GetFacing());
  ahead.y += kAimDistance * std::sin(character->GetFacing());
  character->SetTargetingPoint(ahead);
  RaiseArm(character, *weapon);
  return true;
}

bool CShootWeaponOnceBehavior::Update(float step, CEntityAnimated* entity)
{
  if (m_state == ShootWeaponFinished) {
    return false;
  }
  return CShootWeaponBehavior::Update(step, entity);
}
