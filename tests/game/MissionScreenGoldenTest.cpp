// One frame of the briefing and of the debriefing, drawn from the pictures of
// tools/make_mission_screens.py and the project's fonts, compared with the
// kept pictures (TAVREL_UPDATE_GOLDEN=1 rewrites them). The layouts are set
// here, as a content author would place the screens.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/game/KitMissionScreens.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/RasterTestSupport.h"

#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/orvane/OrvaneDebriefingMenu.h"
#include "frontend/panels/BriefingTextPane.h"
#include "frontend/screens/BriefingScreen.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/DebriefingScreen.h"
#include "graphics/Font.h"
#include "missions/OrvaneFrame.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
  button.textPos = SIntPair{0, 0};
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
    m_game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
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

  COrvaneBriefingMenu& LayOutBriefing()
  {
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
    return layout;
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
  LayOutBriefing();
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*m_game);
  Step(*m_game, *screen);
  EXPECT_TRUE(screen->KeyDown(CBriefingScreen::kSpaceKey));
  Step(*m_game, *screen, 2);
  EXPECT_TRUE(screen->KeyDown(CBriefingScreen::kSpaceKey));
  Step(*m_game, *screen, 2);
  Compare(*screen, "briefing_screen.tga");
}

// A line of the script said by a speaker of the portrait table.
std::string SpokenLine(const char* text, const char* speaker)
{
  return "Array Item=CBriefingScriptLine\r\n{\r\nScript=Brief\r\nText=" + std::string(text) +
         "\r\nWho is speaking=" + speaker + "\r\n}\r\n";
}

// Two speakers' portraits: pictures of the tool's under portraits' names.
class CBriefingPortraits
{
public:
  CBriefingPortraits()
  {
    std::filesystem::create_directories("Character/Character Portraits");
    std::filesystem::copy_file("Briefing/Continue Default.tga", "Character/Character Portraits/Captain.tga");
    std::filesystem::copy_file("Briefing/Replay Default.tga", "Character/Character Portraits/Pilot.tga");
    const char* names[] = {"!None", "Captain", "Pilot"};
    GetCharacterPortraitTable().SetEntries(names, static_cast<int>(std::size(names)));
  }
  ~CBriefingPortraits() { GetCharacterPortraitTable().SetEntries(nullptr, 0); }
  CBriefingPortraits(const CBriefingPortraits&) = delete;
  CBriefingPortraits& operator=(const CBriefingPortraits&) = delete;
};

// What happens to the briefing in a frame of the run below.
enum EBriefingEvent { BriefingNothing, BriefingSpace, BriefingAskToQuit, BriefingAnswerNo };

// The screen drawn each frame into a frame that keeps its picture, where it
// draws again only the rows that changed, equals the whole picture drawn
// afresh, frame by frame: the movie starting and playing, the lines typed
// out beside their speakers' portraits, the next line with another
// portrait, the last without one, the quit question opened over the screen
// and closed. Rows where nothing changed are left as the frame held them.
TEST_F(MissionScreenGoldenTest, BriefingDrawnAgainOnlyWhereItChangedEqualsTheWholePicture)
{
  WriteMission(Script("Script", 3, SpokenLine("One", "Captain") + SpokenLine("Two", "Pilot") + Line("Three")) +
               "Briefing Movie=Brief.bik\r\nLoop movie=1\r\n");
  MakeMovie("Brief.bik", 30);
  if (IsSkipped()) {
    return;
  }
  const CBriefingPortraits portraits;
  LayOutBriefing().GetMovieDisplayPos() = SIntPair{330, 40};
  std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*m_game);
  CFrame kept;
  kept.Create(screen->GetWidth(), screen->GetHeight(), 16);
  CFrame whole;
  whole.Create(screen->GetWidth(), screen->GetHeight(), 16);
  std::vector<EBriefingEvent> events(110, BriefingNothing);
  events[45] = events[50] = events[90] = events[95] = BriefingSpace;
  events[60] = BriefingAskToQuit;
  events[70] = BriefingAnswerNo;
  const CColor mark(255, 0, 255, 255);
  for (std::size_t frame = 0; frame < events.size(); ++frame) {
    SCOPED_TRACE(frame);
    if (events[frame] == BriefingSpace) {
      screen->KeyDown(CBriefingScreen::kSpaceKey);
    } else if (events[frame] == BriefingAskToQuit) {
      screen->OnNotify(screen->GetExitButton(), CJWindow::kNotifyClick);
      ASSERT_NE(screen->GetQuitQuestion(), nullptr);
    } else if (events[frame] == BriefingAnswerNo) {
      CConfirmDialog* question = screen->GetQuitQuestion();
      question->OnNotify(question->GetNoButton(), CJWindow::kNotifyClick);
      DeleteClosedWindows();
    }
    Step(*m_game, *screen);
    // The bottom rows show only the background.
    kept.PutPixel(5, 478, &mark);
    CColor marked;
    kept.GetPixelColor(5, 478, &marked);
    screen->Draw(&kept);
    CColor pixel;
    kept.GetPixelColor(5, 478, &pixel);
    EXPECT_EQ(pixel.GetRed() == marked.GetRed() && pixel.GetGreen() == marked.GetGreen(),
              frame != 0 && events[frame] != BriefingAnswerNo)
        << "drawn again only first and after a window closed";
    GetToolkitState().trackingEnabled = false;
    whole.Clear();
    screen->Draw(&whole);
    GetToolkitState().trackingEnabled = true;
    whole.GetPixelColor(5, 478, &pixel);
    kept.PutPixel(5, 478, &pixel);
    ASSERT_TRUE(RasterTest::SamePixels(kept, whole));
  }
  EXPECT_STREQ(screen->GetTextPane()->GetLine().GetText().GetText(), "Third line.");
}

TEST_F(MissionScreenGoldenTest, DebriefingWithItsPanelsInAndTheTimeTaken)
{
  WriteMission(Script("Debrief Script", 1, Line("One")));
  ObjectFromText(&m_game->GetOrvaneSaveData(), "COrvaneSaveData\r\n{\r\nMission Time=3725\r\n}\r\n");
  m_game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  m_game->GetRoles().GetMission().GetObjectivesList().Add("Reach the landing site.", 2, true);
  m_game->GetRoles().GetMission().GetObjectivesList().Add("Bring the crew home.", 2, true);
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
