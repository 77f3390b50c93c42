// A menu window enters the game's record of open interface windows and pauses
// the game for its whole life, takes its screen's font, and lets its
// screen's definition run the decorations between its face and its children.

#include "CountingNernie.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/frontend/KitMenuGame.h"
#include "kit/ui/BlockFont.h"
#include "kit/ui/NernieScene.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"

#include "frontend/orvane/OrvaneMenuDefinition.h"
#include "frontend/orvane/OrvaneObjectivesDisplay.h"
#include "frontend/screens/MenuWindow.h"
#include "graphics/Frame.h"
#include "ui/JPanelWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using SCall = CKitMenuGame::SCall;

struct SMenuIdCase {
  int menuId;
  bool withFont;
  bool hasDefinition;
};

TEST(MenuWindow, RegistersPausesAndTakesItsScreensFontForItsWholeLife)
{
  const SMenuIdCase cases[] = {
      {0, true, true},
      {5, false, true},
      // No menu: registered under -1 all the same, without a definition.
      {CMenuWindow::kNoMenu, false, false},
      // An id no entry has.
      {40, false, false},
  };
  CBlockFont screenFont(10);
  CBlockFont parentFont(8);
  CJWindow parent;
  parent.SetFont(&parentFont);
  for (const SMenuIdCase& c : cases) {
    SCOPED_TRACE(c.menuId);
    CKitMenuGame game;
    if (c.withFont) {
      game.fonts[c.menuId] = &screenFont;
    }
    auto window = std::make_unique<CMenuWindow>(&parent, "Screen", c.menuId);
    const CJWindow* made = window.get();
    EXPECT_EQ(game.calls, (std::vector<SCall>{{"add", made, c.menuId}, {"pause", nullptr, 0}}));
    EXPECT_EQ(game.pauseCount, 1);
    EXPECT_EQ(game.IsOpen(c.menuId), c.hasDefinition);
    EXPECT_EQ(game.rules.GetNewestInterfaceWindow(), made);
    EXPECT_EQ(window->GetFont(), c.withFont ? &screenFont : &parentFont) << "else its parent's font";
    EXPECT_EQ(window->GetMenuId(), c.menuId);
    EXPECT_EQ(window->GetMenuDefinition() != nullptr, c.hasDefinition);

    window.reset();
    EXPECT_EQ(game.calls,
              (std::vector<SCall>{
                  {"add", made, c.menuId}, {"pause", nullptr, 0}, {"remove", made, c.menuId}, {"resume", nullptr, 0}}));
    EXPECT_EQ(game.pauseCount, 0);
    EXPECT_FALSE(game.IsOpen(c.menuId));
    EXPECT_EQ(game.rules.GetNewestInterfaceWindow(), nullptr);
  }
}

TEST(MenuWindow, WithoutAGameItIsRecordedNowhereAndPausesNothing)
{
  ASSERT_EQ(GetInterfaceWindows(), nullptr);
  auto window = std::make_unique<CMenuWindow>(nullptr, "Screen", 2);
  EXPECT_EQ(window->GetMenuDefinition(), nullptr);
  // A game made while the window is open was never paused by it.
  CKitMenuGame game;
  window.reset();
  EXPECT_EQ(game.pauseCount, 0);
}
TEST(MenuWindow, EveryOpenMenuPausesTheGameUntilItIsGone)
{
  CKitMenuGame game;
  auto first = std::make_unique<CMenuWindow>(nullptr, "Main", 0);
  auto second = std::make_unique<CMenuWindow>(nullptr, "", CMenuWindow::kNoMenu);
  EXPECT_EQ(game.pauseCount, 2);
  first.reset();
  EXPECT_EQ(game.pauseCount, 1) << "one menu is still open";
  second.reset();
  EXPECT_EQ(game.pauseCount, 0);
}

// The objectives screen's definition with one counting decoration.
COrvaneMenuDefinition* GiveObjectivesACountingDecoration(CKitMenuGame& game)
{
  auto* definition = dynamic_cast<COrvaneObjectivesDisplay*>(game.FindInterfaceEntry(3)->GetDefinition());
  ObjectFromText(definition, "COrvaneObjectivesDisplay\n{\n\tNernie=Array\n\t{\n\t\tItem Count=1\n"
                             "\t\tNernie=CCountingNernie\n\t\t{\n\t\t}\n\t}\n}\n");
  return definition;
}

// Every opening of a screen shares its definition: each one resets the
// decorations, runs and draws them while open, and releases them when it closes.
TEST(MenuWindow, EachOpeningResetsItsScreensDecorationsAndEachClosingReleasesThem)
{
  CKitMenuGame game;
  COrvaneMenuDefinition* definition = GiveObjectivesACountingDecoration(game);
  auto* decoration = dynamic_cast<CCountingNernie*>(definition->GetNernie(0));
  ASSERT_NE(decoration, nullptr);
  CFrame frame;
  frame.Create(8, 8, 16);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    auto window = std::make_unique<CMenuWindow>(nullptr, "Objectives", 3);
    EXPECT_EQ(window->GetMenuDefinitionOf<COrvaneObjectivesDisplay>(), definition);
    EXPECT_EQ(decoration->resets, opening);
    EXPECT_EQ(decoration->releases, opening - 1);
    window->Update(0.25f);
    window->Update(0.5f);
    window->Draw(&frame);
    EXPECT_EQ(decoration->updatedSeconds, 0.75f * opening);
    EXPECT_EQ(decoration->draws, opening);
    window.reset();
    EXPECT_EQ(decoration->releases, opening);
  }
  // A window without a menu or of another screen leaves them alone.
  CMenuWindow plain(nullptr, "", CMenuWindow::kNoMenu);
  CMenuWindow other(nullptr, "Main", 0);
  plain.Update(1.0f);
  other.Update(1.0f);
  EXPECT_EQ(decoration->resets, 2);
  EXPECT_EQ(decoration->updatedSeconds, 1.5f);
}

// A definition of another class than its screen's counts as none to a screen
// that asks for its own.
TEST(MenuWindow, ADefinitionOfAnotherClassIsNoneToItsScreen)
{
  CKitMenuGame game;
  CMenuWindow window(nullptr, "Objectives", 0);
  EXPECT_NE(window.GetMenuDefinition(), nullptr);
  EXPECT_EQ(window.GetMenuDefinitionOf<COrvaneObjectivesDisplay>(), nullptr);
}

// A menu window's face, its screen's decoration (the 12 x 8 gradient at
// 10,10) over it, and a black panel child over the decoration.
class MenuWindowDrawing : public CNernieScene
{
};

TEST_F(MenuWindowDrawing, DrawsTheDecorationsBetweenItsFaceAndItsChildren)
{
  UseGreyRampPalette();
  UseCheckerWindowTexture();
  CKitMenuGame game;
  auto* definition = dynamic_cast<COrvaneObjectivesDisplay*>(game.FindInterfaceEntry(3)->GetDefinition());
  ObjectFromText(definition, "COrvaneObjectivesDisplay\n{\n\tNernie=Array\n\t{\n\t\tItem Count=1\n"
                             "\t\tNernie=CImageNernie\n\t\t{\n\t\t\tPosition=10,10\n"
                             "\t\t\tImage=Screens/Panel\n\t\t}\n\t}\n}\n");
  CMenuWindow window(nullptr, nullptr, 3);
  // Active, with a font for the bevel: the face shows the window texture.
  CPatternFont font;
  window.SetFont(&font);
  window.SetActive(true);
  window.SetRect(CRect(0, 0, 48, 32));
  auto* panel = new CJPanelWindow(&window, nullptr);
  panel->SetRect(CRect(16, 14, 30, 20));
  window.AddChild(panel, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  CFrame frame;
  frame.Create(48, 32, 16);
  window.Draw(&frame);
  CFrame expectedFace;
  expectedFace.Create(48, 32, 16);
  window.DrawFace(&expectedFace);
  EXPECT_NE(frame.GetPixelIndex(11, 11), expectedFace.GetPixelIndex(11, 11)) << "the decoration covers the face";
  EXPECT_EQ(frame.GetPixelIndex(20, 16), 0u) << "the child covers the decoration";
  EXPECT_EQ(frame.GetPixelIndex(40, 26), expectedFace.GetPixelIndex(40, 26));
  CompareWithUiGolden(frame, "menu-window-layers");
}
} // namespace
