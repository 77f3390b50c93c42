#pragma once
// CEntityBehavior: one step of an animated entity's activity (turn, walk,
// play a sequence, wait, change a flag, run an action). A behaviour runs on
// its entity's behaviour stack, in a behaviour queue, or as a member of an
// AI that calls its operations itself. CRenderEffectBehavior is the base of
// the game's behaviours that apply render effects.
//
// Who deletes a behaviour: a stack deletes every behaviour it ends, after
// End has run and never while one of the behaviour's own operations is
// still running; a behaviour with the held mark belongs to its holder (an
// AI member) and is never deleted by a stack. A queue deletes its behaviours
// with itself.

#include "core/PersistentObject.h"

#include <cstdint>

class CEntityAnimated;
class CFrameInterface;

class CEntityBehavior : public CPersistentObject
{
  DECLARE_PERSISTENT(CEntityBehavior)
public:
  // Bits of the state flags. No operation reads them; they say how the
  // behaviour came to be.
  enum : std::uint32_t {
    BehaviorTakenByStack = 0x1,
    BehaviorMadeInCode = 0x2,
  };

  // --- Virtual operations, in slot order ---
  // False when the behaviour cannot start.
  virtual bool Begin(CEntityAnimated* entity);
  virtual bool CanInterrupt(int argument);
  // True while the behaviour keeps running; the default finishes at once.
  virtual bool Update(float step, CEntityAnimated* entity);
  // Called exactly once when the behaviour leaves a stack; the stack then
  // deletes it unless it is held.
  virtual void End(CEntityAnimated* entity);
  virtual std::uint32_t Query(int first, int second);
  virtual void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame);

  std::uint32_t GetStateFlags() const { return m_stateFlags; }
  void SetStateFlags(std::uint32_t bits) { m_stateFlags |= bits; }
  // A held behaviour is owned by whoever holds it (an AI member).
  bool IsHeld() const { return m_held; }
  void SetHeld(bool held) { m_held = held; }

private:
  std::uint32_t m_stateFlags = 0;
  bool m_held = false;
};

class CRenderEffectBehavior : public CEntityBehavior
{
  DECLARE_PERSISTENT(CRenderEffectBehavior)
};
