/*
 * Reorders the child list in place; the inherited Execute calls OnRewind before it looks up the
 * first child, so the new order applies to that same call.
 */
#include "scripting/actions/logic/ShuffledSeriesAction.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"

IMPLEMENT_PERSISTENT(CShuffledSeriesAction, 2.0f, CSeriesAction)

void CShuffledSeriesAction::DeclareProperties(CPropertyBuilder<CShuffledSeriesAction>&) {}

void CShuffledSeriesAction::OnRewind()
{
  const std::uint32_t count = GetActionCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    SwapActions(i, GetSharedRandom().RandomInt(count));
  }
}
