/*
 * Plays a sequence once by pushing a behavior onto the behavior stack of each target. Execute
 * resolves the target name and passes on the delay, and ApplyToTarget turns "When Done" into a
 * closing sequence and frame before it creates the behavior. The action's own fields are only read
 * there, so one action can serve many entities.
 */
#include "scripting/actions/parts/PlayAnimationAction.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorStack.h"
#include "kernel/TargetNameProperty.h"

#include <string>

IMPLEMENT_PERSISTENT(CPlayAnimationAction, 2.0f, CAction)

CNamedList* CPlayAnimationAction::GetWhenDoneList()
{
  // The last record ends the table by its null name, not by its 0, which the first choice uses
  // too. New choices go before it.
  static const SNamedRecord records[] = {{WhenDoneStopOnLastFrame, "Stop on last frame", nullptr},
                                         {WhenDoneReturnToFirstFrame, "Return to First Frame", nullptr},
                                         {WhenDonePreviousSequence, "Previous Sequence", nullptr},
                                         {WhenDoneSetSequence, "Set Sequence", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CPlayAnimationAction::DeclareProperties(CPropertyBuilder<CPlayAnimationAction>& p)
{
  p.CharString("Animation", &CPlayAnimationAction::m_animation, nullptr);
  TargetNameProperty(p, "Target Name", &CPlayAnimationAction::m_targetName, "");
  p.Enum("When Done", &CPlayAnimationAction::m_whenDone, &CPlayAnimationAction::GetWhenDoneList, "Stop on last frame");
  p.CharString("End Sequence Name", &CPlayAnimationAction::m_endSequenceName, "Idle");
  p.Float("Delay Between Targets", &CPlayAnimationAction::m_delayBetweenTargets, 0.0f, 1, 0.0f, 100000000.0f, 0.1f)
      .Unit("Seconds");
  p.Byte("Play In Reverse", &CPlayAnimationAction::m_playInReverse, 0);
}

bool CPlayAnimationAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, m_delayBetweenTargets,
                        CEntityAnimated::GetStaticClassInfo());
}

bool CPlayAnimationAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(target);
  if (entity == nullptr) {
    return false;
  }
  const float speed = m_playInReverse != 0 ? -1.0f : 1.0f;
  std::string doneSequence;
  float doneFrame = 0.0f;
  switch (m_whenDone) {
  case WhenDoneStopOnLastFrame:
    // A std::string must not be built from a null pointer, so an unset name becomes an empty one.
    doneSequence = m_animation.Get() != nullptr ? m_animation.Get() : "";
    // -1 asks for the last frame; the other cases leave 0, the first one.
    doneFrame = -1.0f;
    break;
  case WhenDoneReturnToFirstFrame:
    doneSequence = m_animation.Get() != nullptr ? m_animation.Get() : "";
    break;
  case WhenDonePreviousSequence: {
    // Read before the new behavior is created, so that it names the sequence shown until now, and
    // copied so that a later change of sequence cannot affect it.
    const char* current = entity->GetCurrentSequenceName();
    doneSequence = current != nullptr ? current : "";
    break;
  }
  case WhenDoneSetSequence:
    doneSequence = m_endSequenceName.Get() != nullptr ? m_endSequenceName.Get() : "";
    break;
  default:
    // An unknown choice plays nothing but still counts as success.
    return true;
  }
  CEntityBehavior* behavior =
      CreatePlaySequenceOnceBehavior(entity, m_animation.Get(), speed, doneSequence.c_str(), doneFrame);
  // A refused behavior still belongs to this method and is deleted here. An accepted one belongs
  // to the stack and must not be touched again.
  if (behavior != nullptr &&
      !entity->GetBehaviorStack().PushAccepted(entity, behavior, BlockingPriorityInterruptable)) {
    delete behavior;
  }
  return true;
}
