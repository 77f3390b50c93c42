/*
 * Advances the current frame by time, fires the triggers passed, then wraps the frame.
 */
#include "ai/movement/TurnSequenceStep.h"

#include "entities/EntityAnimated.h"
#include "graphics/RotationSequence.h"

void StepTurnSequence(CEntityAnimated* entity, float step)
{
  CRotationSequence* sequence = entity->GetCurrentSequence();
  if (sequence == nullptr) {
    return;
  }
  const float from = entity->GetCurrentFrame();
  float to = from + step * sequence->GetFramesPerSecond();
  // The triggers get the end frame before it is wrapped, so the span stays ascending.
  sequence->FireTriggersForward(from, to, entity);
  const auto count = static_cast<float>(sequence->GetFramesPerRotation());
  if (to >= count) {
    to -= count;
  }
  // Written as a negated range test so that NaN also ends up at 0, as does a step longer than one
  // further rotation.
  if (!(to >= 0.0f && to < count)) {
    to = 0.0f;
  }
  entity->SetCurrentFrame(to);
}
