/*
 * Fires the focused primary item once, entirely within Begin. The behaviour first leaves the
 * stack, then either dry-fires or starts the item's reuse delay and pushes its discharge sequence.
 * When no sequence behaviour can be made, the weapon is discharged directly instead.
 */
#include "entities/EntityBehaviorFirePrimary.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityCharacter.h"
#include "entities/actions/DischargeWeaponThisFrameAction.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorFirePrimary, 2.0f, CEntityBehaviorFireWeapon)

void CEntityBehaviorFirePrimary::DeclareProperties(CPropertyBuilder<CEntityBehaviorFirePrimary>&) {}

bool CEntityBehaviorFirePrimary::Begin(CEntityAnimated* entity)
{
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  // Read before the pop, which may change the stack's priority; the discharge sequence is later
  // offered with this value.
  const int priority = stack.GetPriority();
  // The stack deletes this behaviour only once Begin has returned, so it
  // stays valid as the owner of the discharge below.
  stack.Pop(entity);
  Fire(entity, priority);
  return true;
}

void CEntityBehaviorFirePrimary::Fire(CEntityAnimated* entity, int priority)
{
  // The inventory belongs to the character at the root, while the sequence plays on the entity
  // itself, which may be a part attached to it.
  auto* character = dynamic_cast<CEntityCharacter*>(entity->GetRoot());
  if (character == nullptr) {
    return;
  }
  const int type = FindInventoryType("Primary");
  CInventory& inventory = character->GetInventoryObject();
  CInventoryItem* item = inventory.GetItem(inventory.GetFocusIndex(type));
  if (!character->CanUseItemObject(item)) {
    DryFire(character, type);
    return;
  }
  const char* sequence = item->GetDischargeSequence(entity);
  item->StartReuseDelay(entity);
  // The reuse delay has already started here, so it applies whichever way the shot goes.
  if (!PushDischargeSequence(entity, sequence, priority)) {
    DischargeAtOnce(entity, character);
  }
}

// Answers false only when no behaviour could be created. A refused push still answers true, so the
// caller does not discharge at once in its place.
bool CEntityBehaviorFirePrimary::PushDischargeSequence(CEntityAnimated* entity, const char* sequence, int priority)
{
  CEntityBehavior* play =
      CreatePlaySequenceOnceBehavior(entity, sequence, 1.0f, entity->GetCurrentSequenceName(), -1.0f);
  if (play == nullptr) {
    return false;
  }
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  // Only an idle stack is asked to accept the sequence at the given priority; otherwise it is
  // pushed plainly.
  if (stack.GetPriority() != BlockingPriorityIdle) {
    stack.PushPlain(play);
  } else if (!stack.PushAccepted(entity, play, priority)) {
    // A refused behaviour is still ours; the shot is then not played.
    delete play;
  }
  return true;
}

void CEntityBehaviorFirePrimary::DischargeAtOnce(CEntityAnimated* entity, CEntityCharacter* character)
{
  // A local object, gone when this method returns, so the action is run here and not handed over
  // to an owner.
  CDischargeWeaponThisFrameAction discharge;
  discharge.ResetProperties();
  discharge.SetParameters(0.0f, 0.0f, 0.0f, true, 0.0f);
  CAction::RunForObject(&discharge, entity->GetLayer(), character, nullptr, nullptr, this);
}

// The caller receives ownership. The properties are reset first, so that the reset cannot undo the
// angle set afterwards.
CEntityBehavior* CreateFirePrimaryBehavior(float angle)
{
  auto* behavior = new CEntityBehaviorFirePrimary();
  behavior->ResetProperties();
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  behavior->SetAngleToFire(angle);
  return behavior;
}
