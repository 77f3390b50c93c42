/*
 * Stacks two item lists in one area, one flush with the top and the other with the bottom. The
 * lists are built once from the mission in the constructor; later layout passes only move them.
 */
#include "frontend/panels/MissionItemsWindow.h"

#include "missions/MissionDescription.h"

namespace
{
const CItemRequirementList::SStyle kRequiredStyle{"Required Items for Mission", "OK", "NEEDED", true};
const CItemRequirementList::SStyle kRecommendedStyle{"Recommended Items", "", "", false};
} // namespace

CMissionItemsWindow::CMissionItemsWindow(CJWindow* parent, const CMissionDescription* mission, const SIntPair* size,
                                         const SIntPair* position)
    : CJLayoutWindow(parent),
      m_required(new CItemRequirementList(this, kRequiredStyle,
                                          mission != nullptr ? mission->GetNeededItems() : std::vector<int>{})),
      m_recommended(new CItemRequirementList(this, kRecommendedStyle,
                                             mission != nullptr ? mission->GetRecommendedItems() : std::vector<int>{}))
{
  SetTextMargin(0);
  SetLayoutRefs(size, position);
  AddChild(m_required, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  AddChild(m_recommended, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
}

void CMissionItemsWindow::RefreshLayout()
{
  CJLayoutWindow::RefreshLayout();
  m_required->MoveTo(0, 0);
  // Uses the height left by the base refresh above: an area 200 high and a list 60 high give y
  // 140.
  m_recommended->MoveTo(0, GetHeight() - m_recommended->GetHeight());
}
