// The difficulty menu: the toggle of the stored difficulty is on when it
// opens, one toggle is always on, start stores the chosen level and cancel
// changes nothing; opened from the settings it closes itself, otherwise its
// owner hears the answer and closes it.

#include "kit/frontend/KitGameOptions.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/screens/DifficultyMenu.h"
#include "ui/JImageSwitchButton.h"
#include "ui/JImageTextButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kMenuWidth = 400;
constexpr int kMenuHeight = 300;
constexpr int kButtonHeight = 24;
constexpr int kToggleSide = 16;
// Positions in GetToggles, one less than the stored difficulty: easy is stored as 1 and normal as
// 2.
constexpr int kEasy = 0;
constexpr int kNormal = 1;
// Stand-ins for the two buttons among the clicks of a case.
constexpr int kStart = -1;
constexpr int kCancel = -2;

// Takes the place of the menu's owner and just keeps the codes it hears. Start and cancel both
// arrive as 1, so WasStarted is what tells them apart.
class CHearingOwner : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { heard.push_back(code); }
  std::vector<int> heard;
};

// A case sets the difficulty in m_options, opens a menu with m_owner as its owner, clicks, and
// checks the options, the codes heard and the menu's state. The tests close each menu and update
// the root before the next one opens.
class DifficultyMenuTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(90, 90, 90, 255);
    ListPictures({{"Difficulty Menu/Background", kMenuWidth, kMenuHeight, grey},
                  {"Difficulty Menu/Button Background", 120, kButtonHeight, grey},
                  {"Difficulty Menu/Toggle Default", kToggleSide, kToggleSide, grey},
                  {"Difficulty Menu/Toggle Press", kToggleSide, kToggleSide, grey}});
    // The root is given the address of a member. TearDown takes it out again so that the root no
    // longer holds it when m_owner is destroyed, which happens before m_root.
    m_root.AddChild(&m_owner, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    m_root.RemoveChild(&m_owner);
    CKitMenuPicturesTest::TearDown();
  }

  CDifficultyMenu* Open(bool continueFlag)
  {
    auto* menu = new CDifficultyMenu(&m_owner, continueFlag);
    m_root.OpenTopWindow(menu, CJWindow::kPlaceCentred);
    return menu;
  }

  // One number for each toggle, in the menu's order: {1, 0} means easy on and normal off.
  static std::vector<int> SwitchedOn(const CDifficultyMenu& menu)
  {
    std::vector<int> on;
    for (const CJImageSwitchButton* toggle : menu.GetToggles()) {
      on.push_back(toggle->GetChecked());
    }
    return on;
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitGameOptions m_options;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  CHearingOwner m_owner;
};

TEST_F(DifficultyMenuTest, OpensWithTheStoredDifficultyOnWithinTheLevelsOffered)
{
  struct SStoredCase {
    int stored;
    std::vector<int> on;
  };
  // Values outside the two levels go to the nearer one: 3 opens with normal on, 0 with easy on.
  const SStoredCase cases[] = {{1, {1, 0}}, {2, {0, 1}}, {3, {0, 1}}, {0, {1, 0}}};
  for (const SStoredCase& c : cases) {
    SCOPED_TRACE(c.stored);
    m_options.difficulty = c.stored;
    CDifficultyMenu* menu = Open(false);
    EXPECT_EQ(SwitchedOn(*menu), c.on);
    menu->Close();
    m_root.Update(0.0f);
  }
}

struct SAnswerCase {
  const char* name;
  int stored;
  bool continueFlag;
  std::vector<int> clicks; // toggle positions, kStart or kCancel
  int difficulty;
  bool started;
  std::vector<int> ownerHeard;
  // True for the menus opened with continueFlag; the others stay open until their owner closes
  // them.
  bool closedItself;
};

TEST_F(DifficultyMenuTest, StartStoresTheChoiceAndCancelChangesNothing)
{
  // The first case opens at normal because 3 is above the levels offered, and start then stores 2.
  // When easy is chosen and then cancelled, a stored 3 stays 3: a toggle click changes the menu
  // alone, and the value is written on start.
  const SAnswerCase cases[] = {
      {"a stored 3 started untouched stores 2", 3, false, {kStart}, 2, true, {1}, false},
      {"easy chosen, then started", 2, false, {kEasy, kStart}, 1, true, {1}, false},
      {"the toggle already on stays on", 2, false, {kNormal, kStart}, 2, true, {1}, false},
      {"cancelled after a choice", 3, false, {kEasy, kCancel}, 3, false, {1}, false},
      {"from the settings, started", 2, true, {kEasy, kStart}, 1, true, {}, true},
      {"from the settings, cancelled", 2, true, {kEasy, kCancel}, 2, false, {}, true},
  };
  for (const SAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_options.difficulty = c.stored;
    m_options.calls.clear();
    m_owner.heard.clear();
    CDifficultyMenu* menu = Open(c.continueFlag);
    for (const int click : c.clicks) {
      if (click == kStart) {
        menu->GetStartButton()->Click();
      } else if (click == kCancel) {
        menu->GetCancelTextButton()->Click();
      } else {
        menu->GetToggles()[static_cast<std::size_t>(click)]->Click();
        // Checked right after the click because a click on the toggle that is already on must
        // leave it on, as in the third case.
        EXPECT_EQ(SwitchedOn(*menu)[static_cast<std::size_t>(click)], 1);
      }
    }
    EXPECT_EQ(m_options.difficulty, c.difficulty);
    // Start records one call even when the chosen level equals the stored one, as with 2 and
    // normal.
    EXPECT_EQ(m_options.calls.size(), c.started ? 1u : 0u);
    EXPECT_EQ(menu->WasStarted(), c.started);
    EXPECT_EQ(m_owner.heard, c.ownerHeard);
    EXPECT_EQ(menu->IsClosed(), c.closedItself);
    // Here the test does the owner's part, since the recording owner closes nothing.
    if (!menu->IsClosed()) {
      menu->Close();
    }
    m_root.Update(0.0f);
  }
}

// The buttons stand at the bottom, the toggles one above the other just above
// the middle, lined up on the widest.
TEST_F(DifficultyMenuTest, LaysOutTheButtonsAtTheBottomAndTheTogglesAboveTheMiddle)
{
  for (const bool continueFlag : {false, true}) {
    SCOPED_TRACE(continueFlag);
    CDifficultyMenu* menu = Open(continueFlag);
    const CJImageTextButton* start = menu->GetStartButton();
    EXPECT_STREQ(start->GetText(), continueFlag ? "CONTINUE" : "START GAME");
    // The start button ends at 300 - 20 = 280; cancel ends 4 pixels above the start button's top.
    EXPECT_EQ(start->GetBottom(), kMenuHeight - 20);
    EXPECT_EQ(menu->GetCancelTextButton()->GetBottom(), start->GetY() - 4);
    EXPECT_EQ(menu->GetDefaultButton(), start);
    EXPECT_EQ(menu->GetCancelButton(), menu->GetCancelTextButton());
    const CJImageSwitchButton* easy = menu->GetToggles()[kEasy];
    const CJImageSwitchButton* normal = menu->GetToggles()[kNormal];
    // For toggles 16 high, normal would start at (300 - 16) / 2 - 16 = 126 and easy at 126 - 16 -
    // 4 = 106.
    EXPECT_EQ(normal->GetY(), (kMenuHeight - normal->GetHeight()) / 2 - 16);
    EXPECT_EQ(easy->GetY(), normal->GetY() - easy->GetHeight() - 4);
    const int widest = std::max(easy->GetWidth(), normal->GetWidth());
    EXPECT_EQ(easy->GetX(), (kMenuWidth - widest) / 2);
    EXPECT_EQ(normal->GetX(), easy->GetX());
    EXPECT_EQ(menu->GetTitle(), "Select a difficulty level");
    menu->Close();
    m_root.Update(0.0f);
  }
}
} // namespace
