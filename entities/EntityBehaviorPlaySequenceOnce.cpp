/*
 * Steps an entity through a named sequence a single time at a signed speed, then switches it to a
 * closing sequence and frame. Begin notes the stationary flag and play ratio and sets the starting
 * frame; Update advances until an end is reached. A zero m_currentSpeed marks the play as over,
 * for Update and for the header's accessors alike. The play ratio is given back in End, but the
 * stationary flag already in Update, when the sequence runs out.
 */
#include "entities/EntityBehaviorPlaySequenceOnce.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

namespace
{
// How far below the frame count a sequence that ended stops.
constexpr float kLastFrameMargin = 0.01f;
} // namespace

IMPLEMENT_PERSISTENT(CEntityBehaviorPlaySequenceOnce, 2.0f, CEntityBehaviorSetRotationSequence)

void CEntityBehaviorPlaySequenceOnce::DeclareProperties(CPropertyBuilder<CEntityBehaviorPlaySequenceOnce>& p)
{
  p.Float("Speed To Play", &CEntityBehaviorPlaySequenceOnce::m_speedToPlay, 1.0f, 1, -100.0f, 100.0f);
  p.CharString("Done Sequence", &CEntityBehaviorPlaySequenceOnce::m_doneSequence, "Idle");
  p.Float("Done Frame", &CEntityBehaviorPlaySequenceOnce::m_doneFrame, 0.0f);
  p.Byte("Was Stationary", &CEntityBehaviorPlaySequenceOnce::m_wasStationary, 0);
  p.Float("Old Play Ratio", &CEntityBehaviorPlaySequenceOnce::m_oldPlayRatio, 0.0f);
}

bool CEntityBehaviorPlaySequenceOnce::Begin(CEntityAnimated* entity)
{
  m_wasStationary = (entity->GetFlags() & LayerPartStationary) != 0 ? 1 : 0;
  entity->ClearFlags(LayerPartStationary);
  const char* name = m_sequence.Get();
  if (name == nullptr || !ModelHasSequence(entity, name)) {
    return false;
  }
  entity->SetSequence(name);
  entity->SetFrameIndex(0);
  // Works on a copy, so a change of pace during play leaves the configured speed alone and the
  // next Begin uses that again.
  m_currentSpeed = m_speedToPlay;
  if (CRotationSequence* sequence = entity->GetCurrentSequence()) {
    const auto frames = static_cast<float>(sequence->GetFramesPerRotation());
    if (m_currentSpeed < 0.0f) {
      // Backwards play starts just below the frame count, inside the last frame: 11.99 for a
      // sequence of 12.
      entity->SetCurrentFrame(frames - kLastFrameMargin);
      sequence->FireTriggersReverse(frames + 1.0f, frames, entity);
    } else {
      sequence->FireTriggersForward(-1.0f, 0.0f, entity);
    }
  }
  // Read before it is zeroed below, since End restores this value.
  m_oldPlayRatio = entity->GetPlayRatio();
  entity->SetPlayRatio(0.0f);
  return true;
}

bool CEntityBehaviorPlaySequenceOnce::Update(float step, CEntityAnimated* entity)
{
  CRotationSequence* sequence = entity->GetCurrentSequence();
  // Also the way out after the end was reached: further updates report finished without touching
  // the entity.
  if (m_currentSpeed == 0.0f || sequence == nullptr) {
    return false;
  }
  const float frame = entity->GetCurrentFrame();
  const auto frames = static_cast<float>(sequence->GetFramesPerRotation());
  // The sign of the speed gives the direction: frame 4 at 10 frames per second, speed -2 and a
  // step of 0.1 gives 2.
  float next = frame + sequence->GetFramesPerSecond() * m_currentSpeed * step;
  bool ended = false;
  if (m_currentSpeed > 0.0f) {
    if (next >= frames) {
      ended = true;
      // Holds the trigger position inside the last frame; the frame finally shown comes from
      // DoneFrameOf.
      next = frames - kLastFrameMargin;
      sequence->FireTriggersForward(next, next, entity);
    } else {
      sequence->FireTriggersForward(frame, next, entity);
    }
  } else {
    if (next <= 0.0f) {
      ended = true;
      next = 0.0f;
    }
    sequence->FireTriggersReverse(frame, next, entity);
  }
  if (!ended) {
    entity->SetCurrentFrame(next);
    return true;
  }
  m_currentSpeed = 0.0f;
  // DoneFrameOf switches the sequence while the argument is evaluated, so the frame is set on the
  // done sequence and not on the one just played.
  entity->SetCurrentFrame(DoneFrameOf(entity, frames));
  if (m_wasStationary != 0) {
    entity->SetFlags(LayerPartStationary);
  }
  return false;
}

// The switch comes first because the limits are those of the done sequence: if it has 8 frames, a
// done frame of 3 stays 3 and -1 gives 7.99. Without a done name the played sequence stays and its
// own frame count is returned.
float CEntityBehaviorPlaySequenceOnce::DoneFrameOf(CEntityAnimated* entity, float playedFrames)
{
  const char* done = m_doneSequence.Get();
  if (done == nullptr) {
    return playedFrames;
  }
  entity->SetSequence(done);
  const CRotationSequence* shown = entity->GetCurrentSequence();
  const float frames = shown != nullptr ? static_cast<float>(shown->GetFramesPerRotation()) : 0.0f;
  if (m_doneFrame == -1.0f) {
    return frames - kLastFrameMargin;
  }
  return m_doneFrame < frames ? m_doneFrame : frames;
}

void CEntityBehaviorPlaySequenceOnce::End(CEntityAnimated* entity)
{
  entity->SetPlayRatio(m_oldPlayRatio);
}

CEntityBehavior* CreatePlaySequenceOnceBehavior(CEntityAnimated* entity, const char* name, float speed,
                                                const char* doneSequence, float doneFrame)
{
  if (name == nullptr || !entity || entity->GetModel() == nullptr || entity->GetModel()->FindSequence(name) < 0) {
    return nullptr;
  }
  // The reset comes before the setters, as it would otherwise put the declared defaults back over
  // the caller's values.
  auto* behavior = new CEntityBehaviorPlaySequenceOnce();
  behavior->ResetProperties();
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  behavior->SetSequenceName(name);
  behavior->SetDoneSequence(doneSequence);
  behavior->SetDoneFrame(doneFrame);
  behavior->SetSpeed(speed);
  return behavior;
}
