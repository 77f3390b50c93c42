/*
 * Carries out a blow as a chain of checks: a character as instigator, a destructable target, a
 * weapon as the current item and a target within reach. A failed check returns false before any
 * hit is applied.
 */
#include "entities/actions/StrikeTargetAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "items/Inventory.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/WeaponDischargedMessage.h"

IMPLEMENT_PERSISTENT(CStrikeTargetAction, 3.0f, COrvanePositionedAction)

namespace
{
constexpr float kHearingReaches = 10.0f;
} // namespace

void CStrikeTargetAction::DeclareProperties(CPropertyBuilder<CStrikeTargetAction>&) {}

bool CStrikeTargetAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  // Comes before the checks, so that a strike that fails them can still be heard.
  MakeNoise(layer, instigator);
  auto* user = dynamic_cast<CEntityCharacter*>(instigator);
  if (user == nullptr) {
    return false;
  }
  CLayerPart* target = user->GetCurrentTarget();
  if (dynamic_cast<CEntityDestructable*>(target) == nullptr) {
    return false;
  }
  const CInventory& inventory = user->GetInventoryObject();
  auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(inventory.GetItem(inventory.GetCurrentIndex()));
  if (weapon == nullptr) {
    return false;
  }
  const float reach = weapon->GetStrikeRadius();
  const CInventoryItemDefinition* definition = weapon->GetDefinition();
  SFloatPair point;
  // This also records the use on the character, ahead of the range test, so a blow that falls
  // short is recorded too.
  GetWorldPoint(user, point, definition != nullptr ? definition->GetDischargeSequence() : nullptr);
  // Both sides are squares: a reach of 30 allows a squared distance of up to 900, and exactly 900
  // still hits.
  if (target->DistanceSquaredTo(point, 1.0f) > reach * reach) {
    return false;
  }
  weapon->ApplyHit(target, user);
  user->PlaySound(weapon->GetShotSound());
  // Those around hear a blow within ten of its reaches.
  CWeaponDischargedMessage discharged(user, user->GetCurrentTarget());
  // A reach of 30 gives a message radius of 300.
  user->SendMessageInRadius(discharged, reach * kHearingReaches, -1.0f, LayerPartActive, 0, 0);
  return true;
}
