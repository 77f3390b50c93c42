// One frame of the briefing and of the debriefing, drawn from the pictures of
// tools/make_mission_screens.py and the project's fonts, compared with the
// kept pictures (TAVREL_UPDATE_GOLDEN=1 rewrites them). The layouts are set
// here, as a content author would place the screens.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/game/KitMissionScreens.h"
#include "kit/graphics/GoldenImage.h"

#include "frontend/BriefingScreen.h"
#include "frontend/DebriefingScreen.h"
#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "graphics/Font.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace
{

constexpr const char* kProjectFontNames[] = {"Courier", "Large",      "Orvane Small",    "Orvane Title Red",
                                             "Small",   "Small Blue", "Zerava Vadodedad"};
constexpr int kSmallBlueFont = 5;

// A game whose screens are laid out by custom rules of the test's own.
class CLaidOutGame : public COrvane
{
public:
  CLaidOutGame() { rules.ResetProperties(); }
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return rules.FindMenuEntry(menuId); }
  COrvaneCustomRules rules;
};

void Place(SMenuButton& button, int x, int y, const char* text)
{
  button.pos = SIntPair{x, y};
  button.textPos = SIntPair{0, 4};
  button.text = text;
  button.font = kSmallBlueFont;
}

class MissionScreenGoldenTest : public CMissionScreenTest
{
protected:
  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts",
                          std::filesystem::copy_options::recursive);
    GetFontTable().SetEntries(kProjectFontNames, static_cast<int>(std::size(kProjectFontNames)));
    m_game = std::make_unique<CLaidOutGame>();
    m_game->GetOrvaneSaveData().SetCurrentMission(0);
  }
  void TearDown() override
  {
    m_game.reset();
    GetFontTable().SetEntries(nullptr, 0);
    CMissionScreenTest::TearDown();
  }

  template <class TDefinition> TDefinition& Layout(int menuId)
  {
    return *dynamic_cast<TDefinition*>(m_game->rules.FindMenuEntry(menuId)->GetDefinition());
  }

  // The screen drawn whole on a 16-bit frame of its size, as 24 bits.
  static void Compare(CJWindow& screen, const char* name)
  {
    CFrame frame;
    frame.Create(screen.GetWidth(), screen.GetHeight(), 16);
    screen.Draw(&frame);
    CFrame picture;
    GoldenImage::ToRgb24(frame, picture);
    GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/" + name);
  }

  std::unique_ptr<CLaidOutGame> m_game;
};

TEST_F(MissionScreenGoldenTest, BriefingWithItsSecondLineRevealed)
{
  WriteMission(Script("Script", 2, Line("One") + Line("Two")));
  auto& layout = Layout<COrvaneBriefingMenu>(CBriefingScreen::kMenuId);
  Place(layout.GetExitButton(), 20, 440, "Exit");
  Place(layout.GetContinueButton(), 400, 440, "Continue");
  Place(layout.GetEndBriefingButton(), 510, 440, "End Briefing");
  Place(layout.GetReplayButton(), 130, 440, "Replay");
  layout.GetMissionNamePos() = SIntPair{320, 12};
  layout.GetHelpTextPos() = SIntPair{320, 420};
  layout.GetTextDisplayWindowPos() = SIntPair{20, 250};
  layout.GetTextDisplayWindowSize() = SIntPair{600, 160};
  layout.GetTextDisplayPos() = SIntPair{8, 8};
  layout.GetTextDisplaySize() = SIntPair{584, 144};
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*m_game);
  Step(*m_game, *screen);
  EXPECT_TRUE(screen->KeyDown(CBriefingScreen::kSpaceKey));
  Step(*m_game, *screen, 2);
  EXPECT_TRUE(screen->KeyDown(CBriefingScreen::kSpaceKey));
  Step(*m_game, *screen, 2);
  Compare(*screen, "briefing_screen.tga");
}

TEST_F(MissionScreenGoldenTest, DebriefingWithItsPanelsInAndTheTimeTaken)
{
  WriteMission(Script("Debrief Script", 1, Line("One")));
  ObjectFromText(&m_game->GetOrvaneSaveData(), "COrvaneSaveData\r\n{\r\nMission Time=3725\r\n}\r\n");
  m_game->GetOrvaneSaveData().SetCurrentMission(0);
  m_game->GetObjectivesList().Add("Reach the landing site.", 2, true);
  m_game->GetObjectivesList().Add("Bring the crew home.", 2, true);
  auto& layout = Layout<COrvaneDebriefingMenu>(CDebriefingScreen::kMenuId);
  // The heights of the summary's lines have no setters: read as a layout file gives them.
  ObjectFromText(&layout, "COrvaneDebriefingMenu\r\n{\r\nMission Success Text=10\r\n"
                          "Objective Complete Text=35\r\nTime Text=60\r\n}\r\n");
  Place(layout.GetContinueButton(), 480, 120, "Continue");
  Place(layout.GetReplayButton(), 370, 120, "Replay");
  layout.GetSuccessPos() = SIntPair{20, 20};
  layout.GetObjectivePos() = SIntPair{320, 20};
  layout.GetObjectiveTextPos() = SIntPair{10, 10};
  layout.GetObjectiveTextSize() = SIntPair{280, 130};
  layout.GetTextDisplayWindowPos() = SIntPair{20, 300};
  layout.GetTextDisplayTextPos() = SIntPair{8, 8};
  std::unique_ptr<CDebriefingScreen> screen = Open<CDebriefingScreen>(*m_game);
  Step(*m_game, *screen, 100);
  EXPECT_TRUE(screen->KeyDown(CDebriefingScreen::kSpaceKey));
  Step(*m_game, *screen, 2);
  Compare(*screen, "debriefing_screen.tga");
}

} // namespace
