// The team selection's message line: a message stays 50 seconds, a new one
// starts the time again, and the empty text clears the line.

#include "frontend/panels/SelectionMessageWindow.h"

#include "core/ScalarProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(SelectionMessageWindow, AMessageStaysFiftySecondsFromItsLastShowing)
{
  struct SCase {
    const char* what;
    std::vector<float> stepsAfterFirst;
    bool showAgainAfterFirstStep;
    const char* shown;
  };
  // Steps exact in binary, so 50 s is reached exactly.
  const SCase cases[] = {
      {"within the time", {25.0f, 24.5f}, false, "Select at least one"},
      {"at exactly 50 s", {25.0f, 25.0f}, false, "Select at least one"},
      {"just past 50 s", {25.0f, 25.0f, 0.0625f}, false, ""},
      {"shown again after 25 s", {25.0f, 25.0f, 24.5f}, true, "Select at least one"},
  };
  for (const SCase& c : cases) {
    CSelectionMessageWindow line(nullptr, nullptr, nullptr);
    line.ShowMessage("Select at least one");
    for (std::size_t i = 0; i < c.stepsAfterFirst.size(); ++i) {
      line.Update(c.stepsAfterFirst[i]);
      if (i == 0 && c.showAgainAfterFirstStep) {
        line.ShowMessage("Select at least one");
      }
    }
    EXPECT_STREQ(line.GetMessage().GetText(), c.shown) << c.what;
  }
}

TEST(SelectionMessageWindow, TheEmptyTextClearsTheLineAndTheLayoutPlacesIt)
{
  const SIntPair size{300, 40};
  const SIntPair position{20, 400};
  CSelectionMessageWindow line(nullptr, &size, &position);
  line.ShowMessage("The selected team is missing one or more required items.");
  line.ShowMessage("");
  EXPECT_STREQ(line.GetMessage().GetText(), "");
  line.ShowMessage(nullptr);
  EXPECT_STREQ(line.GetMessage().GetText(), "");
  line.RefreshLayout();
  EXPECT_EQ(line.GetRect(), CRect(20, 400, 320, 440));
}
} // namespace
