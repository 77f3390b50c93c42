#pragma once
// CRankDefinition: one rank of the player's characters, one file in
// "Character/Rank". Members are listed by their rank's "Sort Order", lowest
// first.

#include "rules/ListDefinitionItem.h"

#include <cstdint>

class CRankDefinition : public CListDefinitionItem
{
  DECLARE_PERSISTENT(CRankDefinition)
public:
  int GetSortOrder() const { return m_sortOrder; }

private:
  std::int32_t m_sortOrder = 0;
};

// Whether a member of rank a is listed before one of rank b: the lower "Sort
// Order" first; a rank that is not a loaded definition sorts as order 0.
bool IsRankListedBefore(int a, int b);
