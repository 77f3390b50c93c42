#pragma once
// CEntityBehaviorSetRotationSequence: switches its entity to a named
// sequence ("Sequence"; none keeps the current one) and leaves the stack in
// its own Begin, so the next behaviour starts in the same step. It fails to
// begin when the model lacks the sequence.

#include "core/ScalarProperties.h"
#include "entities/EntityBehavior.h"

class CEntityBehaviorSetRotationSequence : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorSetRotationSequence)
public:
  bool Begin(CEntityAnimated* entity) override;

  const char* GetSequenceName() const { return m_sequence.Get(); }
  void SetSequenceName(const char* name) { m_sequence.Set(name); }

protected:
  // True when the entity's model has the named sequence.
  static bool ModelHasSequence(CEntityAnimated* entity, const char* name);
  // Leaves the entity's stack when it is on it; run outside a stack (a
  // queue) the behaviour must not take another behaviour off.
  void LeaveStack(CEntityAnimated* entity);

  COwnedText m_sequence;
};
