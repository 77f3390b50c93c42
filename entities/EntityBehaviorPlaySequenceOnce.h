#pragma once
// CEntityBehaviorPlaySequenceOnce: plays one sequence once at a speed
// (negative plays backwards), firing its animation triggers as frames pass,
// then shows the done sequence at the done frame (-1: its last frame). The
// entity's play ratio is held at 0 while it plays and given back at End.

#include "entities/EntityBehaviorSetRotationSequence.h"

#include <cstdint>

class CEntityBehaviorPlaySequenceOnce : public CEntityBehaviorSetRotationSequence
{
  DECLARE_PERSISTENT(CEntityBehaviorPlaySequenceOnce)
public:
  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;
  void End(CEntityAnimated* entity) override;

  void SetSpeed(float speed) { m_speedToPlay = speed; }
  void SetDoneSequence(const char* name) { m_doneSequence.Set(name); }
  void SetDoneFrame(float frame) { m_doneFrame = frame; }
  float GetSpeed() const { return m_speedToPlay; }
  float GetDoneFrame() const { return m_doneFrame; }
  // Turns a sequence that is playing around (or changes its pace) from the
  // frame it shows; a finished one stays finished.
  void SetRunningSpeed(float speed)
  {
    if (m_currentSpeed != 0.0f) {
      m_currentSpeed = speed;
    }
  }
  bool IsPlaying() const { return m_currentSpeed != 0.0f; }

private:
  // The frame shown once the sequence ended.
  float DoneFrameOf(CEntityAnimated* entity, float playedFrames);

  float m_oldPlayRatio = 0.0f;
  float m_speedToPlay = 1.0f;
  float m_currentSpeed = 0.0f;
  COwnedText m_doneSequence;
  float m_doneFrame = 0.0f;
  std::uint8_t m_wasStationary = 0;
};

// A play-once behaviour; none when the name is none or the entity's model
// lacks the sequence.
CEntityBehavior* CreatePlaySequenceOnceBehavior(CEntityAnimated* entity, const char* name, float speed,
                                                const char* doneSequence, float doneFrame);
