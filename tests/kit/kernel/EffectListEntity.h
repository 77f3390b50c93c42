/*
 * Keeps effect pointers in the order they were added and answers all four searches by a linear
 * scan from a start index in steps of +1 or -1. The list does not own the effects, so a test must
 * keep them alive while it searches.
 */
#pragma once
// An entity with a plain list of render effects, standing in for the animated
// entity's list in tests of the code that walks an entity's effects.

#include "core/PersistentObject.h"
#include "kernel/EntityBase.h"
#include "kernel/map/RenderEffect.h"

#include <algorithm>
#include <vector>

class CEffectListEntity : public CEntityBase
{
public:
  void AddEffect(CRenderEffect* effect) { m_effects.push_back(effect); }

  CRenderEffect* FindFirstRenderEffect(const CClassInfo* classInfo) const override { return FindFrom(0, 1, classInfo); }
  CRenderEffect* FindLastRenderEffect(const CClassInfo* classInfo) const override
  {
    return FindFrom(static_cast<int>(m_effects.size()) - 1, -1, classInfo);
  }
  CRenderEffect* FindNextRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const override
  {
    const int index = IndexOf(effect);
    // Without this check an unknown effect's -1 would become start index 0, and the search would
    // answer the first effect.
    return index < 0 ? nullptr : FindFrom(index + 1, 1, classInfo);
  }
  CRenderEffect* FindPrevRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const override
  {
    const int index = IndexOf(effect);
    return index < 0 ? nullptr : FindFrom(index - 1, -1, classInfo);
  }

private:
  // Finds the first match only, so with a list A, B, A a forward walk returns to B after the
  // second A and never ends.
  int IndexOf(const CRenderEffect* effect) const
  {
    const auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    return found == m_effects.end() ? -1 : static_cast<int>(found - m_effects.begin());
  }
  // The bounds test covers both ends, so callers may start outside the list: the last effect of an
  // empty list starts at -1 and answers null. A null class matches every effect.
  CRenderEffect* FindFrom(int index, int step, const CClassInfo* classInfo) const
  {
    for (; index >= 0 && index < static_cast<int>(m_effects.size()); index += step) {
      if (classInfo == nullptr || m_effects[index]->IsKindOf(classInfo)) {
        return m_effects[index];
      }
    }
    return nullptr;
  }

  std::vector<CRenderEffect*> m_effects;
};
