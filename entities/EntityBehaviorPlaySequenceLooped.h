#pragma once
// CEntityBehaviorPlaySequenceLooped: loops a sequence forwards, backwards or
// back and forth until a stop request is followed by the end of a cycle.
// AIs start and stop it with "Start Animation" and "Stop Animation".

#include "core/ScalarProperties.h"
#include "entities/EntityBehavior.h"

#include <cstdint>

class CAIMessage;

class CEntityBehaviorPlaySequenceLooped : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorPlaySequenceLooped)
public:
  enum : std::uint32_t {
    LoopPlaying = 0x1,
    LoopBackwards = 0x2,
    LoopPingPong = 0x4,
    LoopStopping = 0x8,
  };

  CEntityBehaviorPlaySequenceLooped() : m_loopFlags(LoopPlaying) {}

  bool Begin(CEntityAnimated* entity) override;
  bool Update(float step, CEntityAnimated* entity) override;
  // True for the two animation messages.
  bool HandleMessage(CEntityAnimated* entity, const CAIMessage& message);

  std::uint32_t GetLoopFlags() const { return m_loopFlags; }
  void SetLoopFlags(std::uint32_t flags) { m_loopFlags = flags; }
  void SetSequenceName(const char* name) { m_sequence.Set(name); }

private:
  // The next frame; false when a requested stop ended the loop.
  bool StepBackwards(float& frame, float frames);
  bool StepForwards(float& frame, float frames);

  std::uint32_t m_loopFlags;
  COwnedText m_sequence;
};
