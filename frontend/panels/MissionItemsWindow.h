#pragma once
// CMissionItemsWindow: the team selection's area of the mission's items: the
// list of required items at its top, the list of recommended ones at its
// bottom. Placed by the layout's "Skill Pos" and "Skill Size".

#include "frontend/lists/ItemRequirementList.h"
#include "ui/JLayoutWindow.h"

class CMissionDescription;

class CMissionItemsWindow : public CJLayoutWindow
{
public:
  // The mission's "Need/Items" and "Recommend/Recommended Items" (none
  // without a mission); the layout points are not owned.
  CMissionItemsWindow(CJWindow* parent, const CMissionDescription* mission, const SIntPair* size,
                      const SIntPair* position);

  // The area from the layout, then the required list at its top and the
  // recommended one with its bottom on the area's bottom.
  void RefreshLayout() override;

  CItemRequirementList& GetRequiredList() { return *m_required; }
  CItemRequirementList& GetRecommendedList() { return *m_recommended; }

private:
  CItemRequirementList* m_required;
  CItemRequirementList* m_recommended;
};
