// The layout window family: windows placed and sized by points held in the
// game's layout data, a black panel, and the picture window that takes
// presses only on the opaque pixels of its picture.

#include "ui/JLayoutWindow.h"
#include "ui/JImageWindow.h"
#include "ui/JPanelWindow.h"

#include "core/ScalarProperties.h"
#include "kit/ui/RectPrinting.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct SLayoutRefsCase {
  const char* name;
  std::optional<SIntPair> size;
  std::optional<SIntPair> position;
  CRect expected;
};

// A window at (7, 9), 50 by 50 as made.
TEST(JLayoutWindow, RefreshAppliesWhicheverPointsAreSet)
{
  const SLayoutRefsCase cases[] = {
      {"neither", std::nullopt, std::nullopt, CRect(7, 9, 57, 59)},
      {"size alone keeps the position", SIntPair{120, 30}, std::nullopt, CRect(7, 9, 127, 39)},
      {"position alone keeps the size", std::nullopt, SIntPair{200, 100}, CRect(200, 100, 250, 150)},
      {"both", SIntPair{64, 48}, SIntPair{-10, 300}, CRect(-10, 300, 54, 348)},
  };
  for (const SLayoutRefsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CJLayoutWindow window(nullptr, "Layout");
    window.MoveTo(7, 9);
    const SIntPair* size = c.size ? &*c.size : nullptr;
    const SIntPair* position = c.position ? &*c.position : nullptr;
    window.SetLayoutRefs(size, position);
    EXPECT_EQ(window.GetRect(), CRect(7, 9, 57, 59)) << "nothing moves before the refresh";
    window.RefreshLayout();
    EXPECT_EQ(window.GetRect(), c.expected);
  }
}
} // namespace
