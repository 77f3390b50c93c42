/*
 * Moves doors by asking first and acting second. Execute spreads the work over the named targets,
 * a subclass's ApplyToTarget picks OpenDoor or CloseDoor, and these send a message to the door.
 * Only when HandleMessage returns false does the action move the door itself, changing its sound,
 * sequence and collision flag. The fallback closing may also attach a damage timer that the
 * fallback opening looks up and ends, so the two must be changed together.
 */
#include "scripting/actions/doors/XDoorAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorStack.h"
#include "graphics/Model.h"
#include "kernel/ActionReport.h"
#include "kernel/DefinitionLists.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"
#include "scripting/actions/parts/PainAction.h"
#include "scripting/triggers/RepeatTimerTriggerAI.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CXDoorAction, 2.0f, CAction)

namespace
{
const std::uint32_t kOpenDoorType = CMessageTypeRegistry::GetTypeId("Open Door");
const std::uint32_t kCloseDoorType = CMessageTypeRegistry::GetTypeId("Close Door");

// How often and by how much of its per-second damage a closed door hurts.
constexpr float kClosingDamagePeriod = 0.2f;

bool IsInSequence(CEntityAnimated* door, const char* name)
{
  const char* current = door->GetCurrentSequenceName();
  return current != nullptr && CompareNoCase(current, name) == 0;
}

// Plays the forward sequence once, or the other one backwards when the model
// lacks it, to rest in the done sequence.
void PlayDoorMove(CEntityAnimated* door, const char* forward, const char* backward, const char* done)
{
  // Without the forward sequence, or without a model, the opposite one is tried at speed -1.0: a
  // door lacking "Opening" runs "Closing" backwards and still ends in "Open".
  CModel* model = door->GetModel();
  const bool hasForward = model != nullptr && model->FindSequence(forward) >= 0;
  CEntityBehavior* behavior = hasForward ? CreatePlaySequenceOnceBehavior(door, forward, 1.0f, done, 0.0f)
                                         : CreatePlaySequenceOnceBehavior(door, backward, -1.0f, done, 0.0f);
  // The stack owns the behavior only if it accepts the push; a refused one is freed here.
  if (behavior != nullptr && !door->GetBehaviorStack().PushAccepted(door, behavior, BlockingPriorityInterruptable)) {
    delete behavior;
  }
}
} // namespace

void CXDoorAction::DeclareProperties(CPropertyBuilder<CXDoorAction>& p)
{
  TargetNameProperty(p, "Door Name", &CXDoorAction::m_doorName, "");
  p.Float("Delay Between Doors", &CXDoorAction::m_delayBetweenDoors, 0.0f, 1, 0.0f, 100000000.0f, 0.1f).Unit("Seconds");
}

bool CXDoorAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_doorName.Get(), triggerPart, triggerAI, instigator, m_delayBetweenDoors,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CXDoorAction::OpenDoor(CLayerPart* door)
{
  CAIMessage message(kOpenDoorType);
  // Once the message is taken, its handled flag is the final answer. A refusal, such as from a
  // locked door, must not fall through to the fallback, which would open the door anyway.
  if (door->HandleMessage(message)) {
    return message.IsHandled();
  }
  auto* animated = dynamic_cast<CEntityAnimated*>(door);
  // The fallback starts only from rest, so a door that is moving or already open fails before any
  // warning, sound or flag change.
  if (animated == nullptr || !IsInSequence(animated, "Closed")) {
    return false;
  }
  ReportActionError("Opening a door that does not have a Door AI", nullptr, door, nullptr, nullptr, this, true);
  if (CModel* model = animated->GetModel()) {
    animated->PlaySound(model->GetActivateSound());
  }
  PlayDoorMove(animated, "Opening", "Closing", "Open");
  // Collision ends as the opening begins, not when "Open" is reached.
  animated->ClearFlags(LayerPartCollideable);
  // Ends the closing-damage timer the fallback closing attached.
  if (CAIBase* timer = animated->FindAI(CRepeatTimerTriggerAI::GetStaticClassInfo(), false)) {
    animated->MarkAIDone(timer);
  }
  return true;
}

bool CXDoorAction::CloseDoor(CLayerPart* door)
{
  CAIMessage message(kCloseDoorType);
  // As in OpenDoor, a message that was taken settles the result and rules out the fallback.
  if (door->HandleMessage(message)) {
    return message.IsHandled();
  }
  auto* animated = dynamic_cast<CEntityAnimated*>(door);
  if (animated == nullptr || !IsInSequence(animated, "Open")) {
    return false;
  }
  ReportActionError("Closing a door that does not have a Door AI", nullptr, door, nullptr, nullptr, this, true);
  CModel* model = animated->GetModel();
  if (model != nullptr) {
    animated->PlaySound(model->GetCloseSound());
  }
  PlayDoorMove(animated, "Closing", "Opening", "Closed");
  // Collision returns as the closing begins, so the door already blocks while it moves.
  animated->SetFlags(LayerPartCollideable);
  // A model with no closing damage gets no timer at all.
  if (model != nullptr && model->GetClosingDamage() > 0.0f) {
    auto* pain = new CPainAction();
    // Comes before the setters so that it cannot undo the values they give.
    pain->ResetProperties();
    // Turns damage per second into damage per tick: 10 points a second at a period of 0.2 seconds
    // makes 2 points, five times a second.
    pain->SetHitPoints(model->GetClosingDamage() * kClosingDamagePeriod);
    pain->SetDamageType(GetDamageTypeList()->Find("Unavoidable"));
    pain->SetSound(0);
    pain->SetTarget("$Touching");
    animated->AddAI(new CRepeatTimerTriggerAI(pain, kClosingDamagePeriod, 0.0f));
  }
  return true;
}
