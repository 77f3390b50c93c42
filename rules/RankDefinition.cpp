/*
 * Orders ranks by a number each one carries, looked up in the rank table at every comparison.
 */
#include "rules/RankDefinition.h"

#include "core/PropertyBuilder.h"
#include "rules/CharacterLists.h"

IMPLEMENT_PERSISTENT(CRankDefinition, 1.0f, CListDefinitionItem)

void CRankDefinition::DeclareProperties(CPropertyBuilder<CRankDefinition>& p)
{
  p.Int("Sort Order", &CRankDefinition::m_sortOrder, 0);
}

namespace
{
int SortOrderOf(int rank)
{
  CDefinitionTable& ranks = GetCharacterRankTable();
  if (rank < 0 || rank >= ranks.GetEntryCount()) {
    return 0;
  }
  const auto* definition = dynamic_cast<const CRankDefinition*>(ranks.GetEntry(rank));
  return definition != nullptr ? definition->GetSortOrder() : 0;
}
} // namespace

bool IsRankListedBefore(int a, int b)
{
  // The comparison is strict, as a sort requires: of two ranks with equal order, neither is listed
  // before the other.
  return SortOrderOf(a) < SortOrderOf(b);
}
