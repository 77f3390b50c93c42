/*
 * Changes the entity's sequence and takes itself off the behaviour stack, all within Begin. The
 * model is checked before the switch, so a missing sequence leaves the current one showing and the
 * behaviour still on the stack.
 */
#include "entities/EntityBehaviorSetRotationSequence.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT(CEntityBehaviorSetRotationSequence, 2.0f, CEntityBehavior)

void CEntityBehaviorSetRotationSequence::DeclareProperties(CPropertyBuilder<CEntityBehaviorSetRotationSequence>& p)
{
  p.CharString("Sequence", &CEntityBehaviorSetRotationSequence::m_sequence, "Idle");
}

bool CEntityBehaviorSetRotationSequence::ModelHasSequence(CEntityAnimated* entity, const char* name)
{
  CModel* model = entity->GetModel();
  // An entity without a model counts as lacking the sequence, so Begin fails for it unless the
  // name is null.
  return model != nullptr && name != nullptr && model->FindSequence(name) >= 0;
}

void CEntityBehaviorSetRotationSequence::LeaveStack(CEntityAnimated* entity)
{
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  if (stack.Contains(this)) {
    stack.Pop(entity);
  }
}

bool CEntityBehaviorSetRotationSequence::Begin(CEntityAnimated* entity)
{
  entity->ClearFlags(LayerPartStationary);
  const char* name = m_sequence.Get();
  if (name != nullptr) {
    if (!ModelHasSequence(entity, name)) {
      return false;
    }
    entity->SetSequence(name);
  }
  LeaveStack(entity);
  return true;
}
