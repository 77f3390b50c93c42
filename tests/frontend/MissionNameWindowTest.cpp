// The team selection's mission title: its two lines and a layout size of 0
// that becomes 50.

#include "frontend/panels/MissionNameWindow.h"

#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "kit/rules/KitInterfaceFonts.h"

#include <gtest/gtest.h>

namespace
{
// The number is padded to two digits but not cut, so 7 gives "Mission 07" and 123 keeps all three
// digits. A null name gives an empty name line.
TEST(MissionNameWindow, TheNumberLineHasTwoDigitsAndTheNameFollows)
{
  struct SCase {
    int number;
    const char* name;
    const char* numberLine;
    const char* nameLine;
  };
  const SCase cases[] = {{7, "Outpost", "Mission 07", "Outpost"},
                         {12, "Relay Station", "Mission 12", "Relay Station"},
                         {0, nullptr, "Mission 00", ""},
                         {123, "Long", "Mission 123", "Long"}};
  for (const SCase& c : cases) {
    // Parent and layout are null here: both lines come from the number and name alone.
    CMissionNameWindow title(nullptr, nullptr, c.number, c.name);
    EXPECT_EQ(title.GetNumberLine(), c.numberLine);
    EXPECT_EQ(title.GetNameLine(), c.nameLine);
  }
}

// Each axis is replaced on its own, so {200, 0} becomes {200, 50}.
TEST(MissionNameWindow, AZeroSizeInTheLayoutBecomesFifty)
{
  CKitInterfaceFonts fonts;
  COrvaneTeamSelectionMenu layout;
  layout.ResetProperties();
  struct SCase {
    SIntPair size;
    SIntPair laidOut;
  };
  for (const SCase& c :
       {SCase{{0, 0}, {50, 50}}, SCase{{200, 0}, {200, 50}}, SCase{{0, 30}, {50, 30}}, SCase{{120, 40}, {120, 40}}}) {
    // The getters hand out the layout's own values, and RefreshLayout writes the 50 back into
    // them, so the size is read from the layout again below.
    layout.GetMissionNameSize() = c.size;
    layout.GetMissionNamePos() = SIntPair{15, 25};
    CMissionNameWindow title(nullptr, &layout, 1, "One");
    title.RefreshLayout();
    EXPECT_EQ(layout.GetMissionNameSize().x, c.laidOut.x);
    EXPECT_EQ(layout.GetMissionNameSize().y, c.laidOut.y);
    // CRect takes edges, not a size: {200, 50} at (15, 25) ends at (215, 75).
    EXPECT_EQ(title.GetRect(), CRect(15, 25, 15 + c.laidOut.x, 25 + c.laidOut.y));
  }
}
} // namespace
