// The ways one screen brings up another: in front of the others from game
// code, over the current screen, in its place, or in its place for a while;
// the screen covered for a while comes back where it was when the new one
// closes, also after the new one was itself replaced. A screen stays an open
// interface window, and keeps the game paused, until it is deleted.

#include "kit/frontend/KitMenuGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/RectPrinting.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/screens/MenuWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kCurrentMenu = 0;
constexpr int kNewMenu = 3;
constexpr int kThirdMenu = 6;
const CRect kCurrentRect(5, 5, 105, 85);
// A 50 x 40 window centred on the 640 x 480 root.
const CRect kCentredRect(295, 220, 345, 260);

struct SScreens {
  CJScreenWindow& root;
  CMenuWindow* current;
  CMenuWindow* opened;
};

struct SOpeningCase {
  const char* name;
  std::function<void(SScreens&)> open;
  // Front to back, once the new screen is open and after it has closed.
  std::vector<std::string> whileOpen;
  std::vector<std::string> afterClose;
  int pausesWhileOpen;
  bool newIsModal;
  CRect newRect;
};

std::vector<std::string> ScreenNames(const CJWindow& root)
{
  std::vector<std::string> names;
  for (const CJWindow* child : root.GetChildren()) {
    names.emplace_back(child->GetText());
  }
  return names;
}

class ScreenOpening : public testing::Test
{
protected:
  // Frees the windows closed meanwhile, as every update step of the root does.
  void Step() { m_root.Update(0.0f); }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  CKitMenuGame m_game;
};

TEST_F(ScreenOpening, EachWayLeavesTheScreensAsItsRuleSays)
{
  const std::vector<SOpeningCase> cases = {
      {"from game code, centred",
       [](SScreens& s) { s.root.OpenTopWindow(s.opened, CJWindow::kPlaceCentred); },
       {"New", "Current"},
       {"Current"},
       2,
       false,
       kCentredRect},
      {"over the current screen, modal",
       [](SScreens& s) {
         s.opened->SetModal(true);
         s.current->OpenSibling(s.opened, CJWindow::kPlaceCentred);
       },
       {"New", "Current"},
       {"Current"},
       2,
       true,
       kCentredRect},
      {"in place of the current screen",
       [](SScreens& s) { s.current->ReplaceWith(s.opened, true); },
       {"New"},
       {},
       1,
       true,
       kCentredRect},
      {"in place of the current screen for a while",
       [](SScreens& s) { s.current->OpenOver(s.opened, false); },
       {"New"},
       {"Current"},
       2,
       true,
       CRect(0, 0, 50, 40)},
      {"in place of one that covers the current screen for a while",
       [](SScreens& s) {
         auto* between = new CMenuWindow(&s.root, "Between", kThirdMenu);
         s.current->OpenOver(between, true);
         between->ReplaceWith(s.opened, true);
       },
       {"New"},
       {"Current"},
       2,
       true,
       kCentredRect},
  };
  for (const SOpeningCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* current = new CMenuWindow(&m_root, "Current", kCurrentMenu);
    current->SetModal(true);
    m_root.OpenTopWindow(current, CJWindow::kPlaceAsSet);
    current->SetRect(kCurrentRect);
    auto* opened = new CMenuWindow(&m_root, "New", kNewMenu);
    opened->SetSize(50, 40);
    SScreens screens{m_root, current, opened};
    c.open(screens);
    Step();
    EXPECT_EQ(ScreenNames(m_root), c.whileOpen);
    EXPECT_EQ(m_game.pauseCount, c.pausesWhileOpen) << "a screen out of the tree is still open";
    EXPECT_EQ(m_game.IsOpen(kCurrentMenu), c.pausesWhileOpen == 2);
    EXPECT_FALSE(m_game.IsOpen(kThirdMenu));
    EXPECT_TRUE(m_game.IsOpen(kNewMenu));
    EXPECT_EQ(opened->IsModal(), c.newIsModal);
    EXPECT_EQ(opened->GetRect(), c.newRect);

    opened->Close();
    Step();
    EXPECT_EQ(ScreenNames(m_root), c.afterClose);
    EXPECT_FALSE(m_game.IsOpen(kNewMenu));
    EXPECT_EQ(m_game.pauseCount, static_cast<int>(c.afterClose.size()));
    if (!c.afterClose.empty()) {
      EXPECT_EQ(current->GetRect(), kCurrentRect) << "back where it was";
      EXPECT_TRUE(current->IsModal());
      current->Close();
      Step();
    }
    EXPECT_EQ(m_game.pauseCount, 0);
    EXPECT_TRUE(m_root.GetChildren().empty());
  }
}
} // namespace
