/*
 * Gives timed transitions their direction: the waiting itself comes from CEntityBehaviorWait, and
 * the direction is a named choice that derived behaviours read from m_direction.
 */
#include "entities/EntityBehaviorTransition.h"

#include "core/FileList.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"

CNamedList* TransitionDirectionList()
{
  // Static, since callers keep using the returned list after this function has ended.
  static const SNamedRecord records[] = {
      {TransitionIn, "Transition In", nullptr}, {TransitionOut, "Transition Out", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

namespace
{
const bool kTransitionDirectionListRegistered =
    (GetNamedListRegistry().Add("TransitionDirectionList", TransitionDirectionList(), 0), true);
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CEntityBehaviorTransition, 1.0f, CEntityBehaviorWait)

void CEntityBehaviorTransition::DeclareProperties(CPropertyBuilder<CEntityBehaviorTransition>& p)
{
  p.Enum("Transition In Or Out", &CEntityBehaviorTransition::m_direction, &TransitionDirectionList);
}
