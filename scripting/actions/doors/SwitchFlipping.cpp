/*
 * Uses the name of an entity's current sequence as the switch's state, so nothing here stores on
 * or off. IsSwitchPart looks at what the model offers and IsSwitchAtRest at what is playing now.
 * FlipSwitch needs both: it reads the rest state, picks a transition the model has, and pushes a
 * behavior that ends in the opposite rest sequence.
 */
#include "scripting/actions/doors/SwitchFlipping.h"

#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorStack.h"
#include "graphics/Model.h"

namespace
{
bool HasSequence(const CModel* model, const char* name)
{
  return model != nullptr && model->FindSequence(name) >= 0;
}

bool CurrentSequenceIs(const CEntityAnimated* entity, const char* name)
{
  const char* current = entity->GetCurrentSequenceName();
  return current != nullptr && CompareNoCase(current, name) == 0;
}
} // namespace

bool IsSwitchPart(CLayerPart* part)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(part);
  if (entity == nullptr) {
    return false;
  }
  const CModel* model = entity->GetModel();
  return HasSequence(model, "Switch") || HasSequence(model, "Switching");
}

bool IsSwitchAtRest(CLayerPart* part)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(part);
  return entity != nullptr && (CurrentSequenceIs(entity, "Idle") || CurrentSequenceIs(entity, "Switched"));
}

bool FlipSwitch(CLayerPart* part)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(part);
  if (entity == nullptr) {
    return false;
  }
  const bool on = CurrentSequenceIs(entity, "Switched");
  // A switch in mid-transition shows neither rest name, so a second flip is refused until the
  // first has ended.
  if (!on && !CurrentSequenceIs(entity, "Idle")) {
    return false;
  }
  CModel* model = entity->GetModel();
  const char* transition = nullptr;
  // "Switching" wins when the model has both names.
  if (HasSequence(model, "Switching")) {
    transition = "Switching";
  } else if (HasSequence(model, "Switch")) {
    transition = "Switch";
  } else {
    return false;
  }
  const char* end = on ? "Idle" : "Switched";
  // Without "Switched", turning on also ends in "Idle", so the next flip plays forwards again. A
  // model that lacks "Idle" as well cannot be flipped.
  if (!HasSequence(model, end)) {
    end = "Idle";
    if (!HasSequence(model, end)) {
      return false;
    }
  }
  // From "Idle" the speed is 1.0 and the end "Switched"; from "Switched" it is -1.0 and the end
  // "Idle".
  CEntityBehavior* behavior = CreatePlaySequenceOnceBehavior(entity, transition, on ? -1.0f : 1.0f, end, 0.0f);
  if (behavior == nullptr) {
    return false;
  }
  // A refused flip must not sound as if the switch moved.
  if (!entity->GetBehaviorStack().PushAccepted(entity, behavior, BlockingPriorityInterruptable)) {
    // The stack did not take the behavior, so it still belongs to this function.
    delete behavior;
    return false;
  }
  // The model cannot be null here, since HasSequence found a transition in it.
  entity->PlaySound(model->GetActivateSound());
  return true;
}
