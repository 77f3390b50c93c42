/*
 * Moves the entity's current sequence on by its own frame rate and keeps it going round. Update
 * works out the raw next frame, fires the triggers over that unwrapped range, then passes the
 * frame to StepBackwards or StepForwards, which wrap it, reflect it or end the loop. The loop
 * flags are the only state between steps: messages set them, a reflection flips the direction bit,
 * and a stop waits there until the frame crosses an end.
 */
#include "entities/EntityBehaviorPlaySequenceLooped.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/RotationSequence.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorPlaySequenceLooped, 1.0f, CEntityBehavior)

void CEntityBehaviorPlaySequenceLooped::DeclareProperties(CPropertyBuilder<CEntityBehaviorPlaySequenceLooped>& p)
{
  p.CharString("Sequence", &CEntityBehaviorPlaySequenceLooped::m_sequence, nullptr);
  p.Bit("Playing Backwards", &CEntityBehaviorPlaySequenceLooped::m_loopFlags, LoopBackwards, 0);
  p.Bit("Ping Pong", &CEntityBehaviorPlaySequenceLooped::m_loopFlags, LoopPingPong, 0);
  p.Bit("Debug/Playing", &CEntityBehaviorPlaySequenceLooped::m_loopFlags, LoopPlaying, 1);
  p.Bit("Debug/Stoping", &CEntityBehaviorPlaySequenceLooped::m_loopFlags, LoopStopping, 0);
}

bool CEntityBehaviorPlaySequenceLooped::Begin(CEntityAnimated* entity)
{
  const char* name = m_sequence.Get();
  // Without a name the entity keeps its current sequence and frame, and the loop runs on those.
  if (name != nullptr && name[0] != '\0') {
    entity->SetSequence(name);
    entity->SetCurrentFrame(0.0f);
  }
  return true;
}

bool CEntityBehaviorPlaySequenceLooped::Update(float step, CEntityAnimated* entity)
{
  CRotationSequence* sequence = entity->GetCurrentSequence();
  // A stopped loop still returns true, so the behaviour is not reported as finished and a later
  // start message can resume it.
  if ((m_loopFlags & LoopPlaying) == 0 || sequence == nullptr) {
    return true;
  }
  entity->ClearFlags(LayerPartStationary);
  const float from = entity->GetCurrentFrame();
  const auto frames = static_cast<float>(sequence->GetFramesPerRotation());
  const float advance = sequence->GetFramesPerSecond() * step;
  float frame = from;
  if ((m_loopFlags & LoopBackwards) != 0) {
    frame = from - advance;
    sequence->FireTriggersReverse(from, frame, entity);
    if (!StepBackwards(frame, frames)) {
      return false;
    }
  } else {
    frame = from + advance;
    sequence->FireTriggersForward(from, frame, entity);
    if (!StepForwards(frame, frames)) {
      return false;
    }
  }
  // The step functions correct by one cycle at most. With 10 frames, frame 9 and an advance of 15
  // give 24, wrapped to 14, which is still outside and becomes 0.
  if (frame < 0.0f || frame >= frames) {
    frame = 0.0f;
  }
  entity->SetCurrentFrame(frame);
  return true;
}

bool CEntityBehaviorPlaySequenceLooped::StepBackwards(float& frame, float frames)
{
  if (frame >= 0.0f) {
    return true;
  }
  // Returning false here makes Update leave before it sets a frame, so the entity keeps the last
  // one shown inside the cycle.
  if ((m_loopFlags & LoopStopping) != 0) {
    m_loopFlags &= ~(LoopPlaying | LoopStopping);
    return false;
  }
  if ((m_loopFlags & LoopPingPong) != 0) {
    // Reflects about frame 0: -1.5 becomes 1.5. The plain loop below turns -1.5 of 10 frames into
    // 8.5.
    frame = -frame;
    m_loopFlags &= ~LoopBackwards;
  } else {
    frame += frames;
  }
  return true;
}

bool CEntityBehaviorPlaySequenceLooped::StepForwards(float& frame, float frames)
{
  if (frame < frames) {
    return true;
  }
  if ((m_loopFlags & LoopStopping) != 0) {
    m_loopFlags &= ~(LoopPlaying | LoopStopping);
    return false;
  }
  if ((m_loopFlags & LoopPingPong) != 0) {
    // Reflects about the end: 11.5 of 10 frames becomes 8.5, then runs backwards.
    frame = 2.0f * frames - frame;
    m_loopFlags |= LoopBackwards;
  } else {
    frame -= frames;
  }
  return true;
}

bool CEntityBehaviorPlaySequenceLooped::HandleMessage(CEntityAnimated*, const CAIMessage& message)
{
  if (CAIMessage::IsType(message, "Start Animation")) {
    // Clearing the stop bit cancels a stop that has not yet taken effect; the frame is untouched,
    // so play resumes where it stood.
    m_loopFlags = (m_loopFlags | LoopPlaying) & ~LoopStopping;
    return true;
  }
  if (CAIMessage::IsType(message, "Stop Animation")) {
    m_loopFlags |= LoopStopping;
    return true;
  }
  return false;
}
