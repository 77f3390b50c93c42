// The hover pick over hand-made draw lists: the nine offsets in their order,
// the four passes (characters before scenery, the second list before the
// first), the topmost item first, and shadows never picked.

#include "game/input/HoverPick.h"

#include "entities/EntityWalking.h"
#include "kernel/DrawItem.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// One pixel of a part at a map point.
class CPixelItem : public CDrawItem
{
public:
  CPixelItem(CLayerPart* owner, int x, int y)
  {
    SetOwner(owner);
    SetPosition(x, y);
  }
  void Draw(CFrameInterface*) override {}
  void DrawOutline(CFrameInterface*, const CColor*) override {}
  void GetRect(CRect& rect) const override { rect = CRect(GetX(), GetY(), GetX() + 1, GetY() + 1); }
  bool HitTest(int x, int y) override { return x == GetX() && y == GetY(); }
};

class HoverPickTest : public testing::Test
{
protected:
  CDrawItem* Item(CLayerPart* owner, int x, int y)
  {
    m_items.push_back(std::make_unique<CPixelItem>(owner, x, y));
    return m_items.back().get();
  }

  static constexpr int kX = 100;
  static constexpr int kY = 50;
  CEntityWalking m_walker;
  CEntityWalking m_otherWalker;
  CEntityBase m_scenery;
  CEntityBase m_otherScenery;
  CLayerPart m_notAnEntity;
  std::vector<std::unique_ptr<CDrawItem>> m_items;
  std::vector<CDrawItem*> m_first;
  std::vector<CDrawItem*> m_second;
  CHoverPick m_pick;
};

TEST_F(HoverPickTest, TheOffsetsAreTriedInTheirOrder)
{
  const SPickOffset expected[] = {{0, 0}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
  for (int i = 0; i < CHoverPick::kOffsetCount; ++i) {
    EXPECT_EQ(CHoverPick::kOffsets[i].dx, expected[i].dx) << i;
    EXPECT_EQ(CHoverPick::kOffsets[i].dy, expected[i].dy) << i;
  }
  // A part at each offset alone is found; with another part at a later
  // offset, the earlier one wins.
  for (int i = 0; i < CHoverPick::kOffsetCount; ++i) {
    m_second = {Item(&m_walker, kX + expected[i].dx, kY + expected[i].dy)};
    EXPECT_EQ(m_pick.Pick(kX, kY, m_first, m_second), &m_walker) << i;
    if (i + 1 < CHoverPick::kOffsetCount) {
      m_second.push_back(Item(&m_otherWalker, kX + expected[i + 1].dx, kY + expected[i + 1].dy));
      EXPECT_EQ(m_pick.Pick(kX, kY, m_first, m_second), &m_walker) << i;
    }
  }
  m_second = {Item(&m_walker, kX + 2, kY)};
  EXPECT_EQ(m_pick.Pick(kX, kY, m_first, m_second), nullptr) << "two pixels aside is too far";
}

TEST_F(HoverPickTest, CharactersComeBeforeSceneryAndTheSecondListBeforeTheFirst)
{
  struct SCase {
    const char* label;
    std::vector<CLayerPart*> first;
    std::vector<CLayerPart*> second;
    CLayerPart* picked;
  };
  const SCase cases[] = {
      {"scenery alone: the third pass", {}, {&m_scenery}, &m_scenery},
      {"scenery in the first list alone: the fourth pass", {&m_scenery}, {}, &m_scenery},
      {"a character under scenery", {}, {&m_walker, &m_scenery}, &m_walker},
      {"a character in the first list beats scenery in the second", {&m_walker}, {&m_scenery}, &m_walker},
      {"the second list's character first", {&m_otherWalker}, {&m_walker}, &m_walker},
      {"the topmost scenery", {}, {&m_scenery, &m_otherScenery}, &m_otherScenery},
      {"scenery in the second list beats the first's", {&m_otherScenery}, {&m_scenery}, &m_scenery},
      {"a part that is no entity on top hides the scenery", {}, {&m_scenery, &m_notAnEntity}, nullptr},
      {"nothing", {}, {}, nullptr},
  };
  for (const SCase& c : cases) {
    m_first.clear();
    m_second.clear();
    for (CLayerPart* part : c.first) {
      m_first.push_back(Item(part, kX, kY));
    }
    for (CLayerPart* part : c.second) {
      m_second.push_back(Item(part, kX, kY));
    }
    EXPECT_EQ(m_pick.Pick(kX, kY, m_first, m_second), c.picked) << c.label;
  }
}

TEST_F(HoverPickTest, ScenerySeenThroughACharacterOffsetStillLosesToTheCharacter)
{
  // Scenery right under the cursor, a character one pixel below: the
  // character passes run over every offset before any scenery pass.
  m_second = {Item(&m_scenery, kX, kY), Item(&m_walker, kX, kY + 1)};
  EXPECT_EQ(m_pick.Pick(kX, kY, m_first, m_second), &m_walker);
}

TEST_F(HoverPickTest, ShadowsAreNeverPicked)
{
  CDrawItem* shadow = Item(&m_walker, kX, kY);
  shadow->SetShadow(true);
  m_second = {Item(&m_scenery, kX, kY), shadow};
  EXPECT_EQ(CHoverPick::PickHoverCharacter(kX, kY, m_second), nullptr);
  EXPECT_EQ(CHoverPick::PickHoverTarget(kX, kY, m_second), &m_scenery);
}

} // namespace
