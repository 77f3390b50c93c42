// The team display in a quellor room of the test's own: the members'
// animation speeds, the pad markers, the first member drawn on top and hit
// first, the room left empty after the beam, and the beam's timing through
// the warp effect.

#include "kit/game/KitTeamSelection.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/missions/KitLiveStateGame.h"

#include "core/RefString.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/panels/TeamDisplayWindow.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Sequence.h"
#include "missions/OrvaneFrame.h"
#include "missions/QuellorBackground.h"
#include "rules/CharacterLists.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Opens the team selection screen on generated files and checks what its team display draws, hits
// and times. SetUp writes sequences of solid colours, so that one pixel tells which member, frame
// or decoration is on show. OpenRoom then writes a room and a mission, makes the game and its
// roster, fixes the layout and opens the screen, and has to come before any other step of a test.
// From there the tests send the screen members or a chosen team, move time on with Advance, and
// read states, levels and pixels back.
constexpr int kRoomMemberFrames = 4;
constexpr float kRoomMemberRate = 10.0f;
const CColor kRoomColour(20, 40, 160, 255);
const CColor kLampColour(240, 200, 0, 255);
// Cy, larger than the others, stands out even behind them.
const CColor kCyColour(250, 120, 200, 255);
constexpr int kCySize = 24;
// Where the room's decoration, a lamp, stands in the display.
constexpr int kLampX = 250;
constexpr int kLampY = 150;
// Clear of the other windows of the screen, which stand at its top left.
constexpr int kDisplayX = 320;
constexpr int kDisplayY = 260;

// A game whose team selection is laid out by the test's own custom rules.
class CRoomLaidOutGame : public CKitFlowRecordingGame
{
public:
  CRoomLaidOutGame() { rules.ResetProperties(); }
  // Answering from the test's own rules lets OpenRoom change the menu's layout before the screen
  // is opened.
  CAnimatedMenuInfo* FindInterfaceEntry(int menuId) const override { return rules.FindMenuEntry(menuId); }
  COrvaneCustomRules rules;
};

CFrame* MakeRoomSquare(int width, int height, const CColor& colour)
{
  auto* square = new CFrame;
  square->Create(width, height, 16);
  square->FillRect(CRect(0, 0, width, height), &colour);
  return square;
}

// The sequence of solid frames written to the cache as the table's entry.
void WriteRoomSequence(const char* name, int width, int height, std::vector<CColor> colours, float rate)
{
  CSequence sequence;
  sequence.ResetProperties();
  for (const CColor& colour : colours) {
    // One frame is added for each colour, so the length of the list is the length of the
    // animation.
    sequence.AddFrame(MakeRoomSquare(width, height, colour));
  }
  sequence.SetFramesPerSecond(rate);
  // The games of these tests draw at 16 bits.
  const std::string path = "Cache/Sequences/" + std::string(name) + ".seq16";
  // A failure here returns from this helper only. The rest of SetUp still runs, and GoogleTest
  // then skips the test body.
  ASSERT_TRUE(WriteCacheFile(&sequence, path.c_str())) << path;
}

CColor HeadColour(int member, int frame)
{
  // Green tells the member and red the frame: frames 0 to 3 give red 200, 160, 120 and 80. Red
  // would drop below zero from frame 6 on and wrap in the cast, so longer animations need a
  // smaller step.
  return CColor(static_cast<std::uint8_t>(200 - 40 * frame), static_cast<std::uint8_t>(member == 0 ? 250 : 60), 30,
                255);
}

// Ann (0) and Bo (1) have heads and bodies; the pads stand 40 apart except
// the second, which overlaps the first; three members may start.
class TeamDisplayWindowTest : public CTeamSelectionSceneTest
{
protected:
  void SetUp() override
  {
    CTeamSelectionSceneTest::SetUp();
    ModelTest::SetModelTable({"Head", "Body", "Interface/Selection"});
    ASSERT_TRUE(ModelTest::WriteModelFile(
        "Interface/Selection", [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f)); }));
    WriteFile("Character/Character Portraits/Face.TXT",
              "COrvaneFrame\r\n{\r\n\tHead Model=Head\r\n\tBody Model=Body\r\n}\r\n");
    const char* portraits[] = {"Face"};
    GetCharacterPortraitTable().SetEntries(portraits, 1);
    for (int member = 0; member < 2; ++member) {
      std::vector<CColor> colours;
      for (int frame = 0; frame < kRoomMemberFrames; ++frame) {
        colours.push_back(HeadColour(member, frame));
      }
      WriteRoomSequence(member == 0 ? "Characters/Ann Kell" : "Characters/Bo Lund", 8, 8, colours, kRoomMemberRate);
    }
    // The body has the same grey in each frame, so only the heads reveal which frame is being
    // shown.
    WriteRoomSequence("Body", 8, 16, std::vector<CColor>(kRoomMemberFrames, CColor(90, 90, 90, 255)), kRoomMemberRate);
    // Cy keeps one colour through all four frames, so a search for that colour finds him whichever
    // frame is current.
    WriteRoomSequence("Characters/Cy Moor", kCySize, kCySize, std::vector<CColor>(kRoomMemberFrames, kCyColour),
                      kRoomMemberRate);
    WriteRoomSequence("Lamp", 6, 6, {kLampColour}, 1.0f);
    WriteRoomSequence("Room", 300, 200, {kRoomColour}, 1.0f);
    WriteRoomSequence("Quellor Effect", 8, 8, {CColor(255, 255, 255, 255)}, 0.0f);
    WriteRoomSequence("Quellor Overlay", 8, 8, {CColor(250, 0, 250, 255), CColor(0, 250, 250, 255)}, 10.0f);
    // The custom rules' built-in fonts.
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", "Fonts",
                          std::filesystem::copy_options::recursive);
    const char* fonts[] = {"Courier", "Large",      "Orvane Small",    "Orvane Title Red",
                           "Small",   "Small Blue", "Zerava Vadodedad"};
    GetFontTable().SetEntries(fonts, static_cast<int>(std::size(fonts)));
    const char* sequences[] = {"Body", "Characters/Ann Kell", "Characters/Bo Lund", "Characters/Cy Moor",
                               "Lamp", "Quellor Effect",      "Quellor Overlay",    "Room"};
    GetSequenceTable().SetEntries(sequences, static_cast<int>(std::size(sequences)));
  }

  void TearDown() override
  {
    // The screen was opened on the game, so it goes first. The tables outlive the fixture and are
    // emptied here to keep this test's entries out of the next one.
    m_screen.reset();
    m_game.reset();
    GetFontTable().SetEntries(nullptr, 0);
    GetSequenceTable().SetEntries(nullptr, 0);
    GetQuellorBackgroundTable().DeleteObjects();
    GetQuellorBackgroundTable().SetEntries(nullptr, 0);
    GetCharacterPortraitTable().DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    CTeamSelectionSceneTest::TearDown();
  }

  // The room of the test: its first pads, with or without the quellor
  // effect and the lamp, and the mission using it.
  struct SRoom {
    // Decides how a chosen team leaves. With the effect the screen goes through StateBeaming;
    // without it the next update leads straight to StateAfterBeam.
    bool effect = false;
    // At most 6, the number of places WriteRoom has to hand out.
    int pads = 6;
    bool lamp = false;
  };

  void WriteRoom(const SRoom& room)
  {
    // Pad 1 is only 4 pixels right of pad 0 while heads are 8 wide, which gives the overlap the
    // drawing and hit order is tested on.
    const char* const pads[] = {"20,30", "24,30", "100,30", "140,30", "180,30", "220,30"};
    std::string places;
    for (int pad = 0; pad < room.pads; ++pad) {
      places += "\t\tPosition=" + std::string(pads[pad]) + "\r\n";
    }
    const std::string lamp = "\tNernie=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\tNernie=CSequenceNernie\r\n\t\t{\r\n"
                             "\t\t\tPosition=" +
                             std::to_string(kLampX) + "," + std::to_string(kLampY) +
                             "\r\n\t\t\tSequence=Lamp\r\n\t\t}\r\n\t}\r\n";
    WriteFile("Quellor Backgrounds/Room.txt",
              "CQuellorBackground\r\n{\r\n\tBackground Sequence=Room\r\n\tShow Quellor Effect=" +
                  std::to_string(room.effect ? 1 : 0) + "\r\n\tPosition=Array\r\n\t{\r\n\t\tItem Count=" +
                  std::to_string(room.pads) + "\r\n" + places + "\t}\r\n" + (room.lamp ? lamp : "") + "}\r\n");
    // The count of 1 confirms that the room file was found and is the only one in the table.
    ASSERT_EQ(GetQuellorBackgroundTable().Fill(), 1);
    // The limit of 3 is lower than the default six pads, so the tests can tell a pad that may be
    // used at the start from one that is merely there.
    WriteMission("Max Members To Start=3\r\nQuellor Background=Room\r\n");
  }

  void OpenRoom(bool effect) { OpenRoom(SRoom{effect}); }

  void OpenRoom(const SRoom& room)
  {
    ASSERT_NO_FATAL_FAILURE(WriteRoom(room));
    m_game = std::make_unique<CRoomLaidOutGame>();
    m_game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    m_game->GetPlayerViewTable()->AddPlayer(0);
    // The order of these calls gives the roster indexes: Ann is 0 and Bo is 1. A member appended
    // later by a test, such as Cy, becomes 2.
    AppendNamedRosterMember(m_game->GetOrvaneSaveData(), "Ann", "Kell", 0);
    AppendNamedRosterMember(m_game->GetOrvaneSaveData(), "Bo", "Lund", 0);
    // The cast gives null for a menu of another type and the result is used at once, so this menu
    // id must stay a COrvaneTeamSelectionMenu in the rules.
    auto& layout = *dynamic_cast<COrvaneTeamSelectionMenu*>(
        m_game->rules.FindMenuEntry(CTeamSelectionScreen::kMenuId)->GetDefinition());
    layout.GetTeamDisplayPos() = SIntPair{kDisplayX, kDisplayY};
    layout.GetTeamDisplaySize() = SIntPair{300, 200};
    // Added to the pad's place to get the member's: pad 0 at (20, 30) puts Ann at (30, 40).
    layout.GetTeamSelectionMemberOffsetPos() = SIntPair{10, 10};
    // Added on top of the member offset, so a marker stands at the pad plus (10 + 0, 10 + 20).
    layout.GetTeamSelectionMemberSelectOffsetPos() = SIntPair{0, 20};
    m_screen = Open<CTeamSelectionScreen>(*m_game);
    ASSERT_NE(m_screen->GetQuellorRoom(), nullptr);
  }

  void Advance(float seconds)
  {
    // Time moves only by the seconds given here. A step of 0.0f after ReceiveTeamChosen lets the
    // screen change state without using up any of the beam.
    m_game->RunAsCurrentGame([&] { m_screen->Update(seconds); });
  }

  // The screen drawn whole; the pixel at a point of the team display.
  std::uint32_t DisplayPixel(int x, int y)
  {
    // The screen is drawn anew on every call, so the pixel reflects the current state. Loops over
    // many points should draw once and read that frame instead.
    CFrame frame;
    frame.Create(m_screen->GetWidth(), m_screen->GetHeight(), 16);
    m_screen->Draw(&frame);
    return frame.GetPixelIndex(kDisplayX + x, kDisplayY + y);
  }

  static std::uint32_t Pixel16(const CColor& colour)
  {
    // A colour loses precision at 16 bits. Sending the expected colour through the same conversion
    // makes an exact comparison with drawn pixels possible.
    CFrame probe;
    probe.Create(1, 1, 16);
    probe.PutPixel(0, 0, &colour);
    return probe.GetPixelIndex(0, 0);
  }

  // Declared before the screen so that, even without TearDown, the screen is destroyed first.
  std::unique_ptr<CRoomLaidOutGame> m_game;
  std::unique_ptr<CTeamSelectionScreen> m_screen;
};

TEST_F(TeamDisplayWindowTest, EachMemberAnimatesAtItsOwnSpeed)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(false));
  m_screen->ReceiveMemberAdded(0);
  m_screen->ReceiveMemberAdded(1);
  CTeamDisplayWindow& display = *m_screen->GetTeamDisplay();
  display.Update(1.0f);
  // Entry a of n at r + 2a/n - 0.1: 9.9 and 10.9 frames a second.
  EXPECT_EQ(display.MemberFrameIndex(0), static_cast<int>(std::lround(9.9 * display.GetAnimationTime())) % 4);
  EXPECT_EQ(display.MemberFrameIndex(1), static_cast<int>(std::lround(10.9 * display.GetAnimationTime())) % 4);
  EXPECT_NE(display.MemberFrameIndex(0), display.MemberFrameIndex(1));
}

TEST_F(TeamDisplayWindowTest, OnlyTheStartingPadsHaveMarkersAndTheFirstMemberIsOnTopAndHitFirst)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(false));
  m_screen->ReceiveMemberAdded(0);
  m_screen->ReceiveMemberAdded(1);
  CTeamDisplayWindow& display = *m_screen->GetTeamDisplay();
  const std::uint32_t room = Pixel16(kRoomColour);
  // Markers stand at pad + (10, 30); the marker frame reaches 5 pixels up
  // from there.
  EXPECT_NE(DisplayPixel(100 + 10, 30 + 27), room) << "pad 2 is one of the three";
  // Pad 3 exists in this room of six, but the mission lets only three members start. Its sample
  // point (150, 57) lies where a marker would be and must show the bare room.
  EXPECT_EQ(DisplayPixel(140 + 10, 30 + 27), room) << "pad 3 is past the three";
  // Ann (entry 0) at (30, 40) and Bo at (34, 40) overlap from x 34 to 37.
  const SUiPoint shared{35, 42};
  // Ann covers x 30 to 37 and Bo 34 to 41, so 35 belongs to both and 40 to Bo alone. Points are
  // relative to the display, and -1 means that no member was hit.
  EXPECT_EQ(display.HitTest(shared), 0);
  EXPECT_EQ(display.HitTest(SUiPoint{40, 42}), 1);
  EXPECT_EQ(display.HitTest(SUiPoint{5, 5}), -1);
  // The colour has to be that of Ann's current frame, which shows that the member hit first is
  // also the one drawn last.
  EXPECT_EQ(DisplayPixel(shared.x, shared.y), Pixel16(HeadColour(0, display.MemberFrameIndex(0))));
}

TEST_F(TeamDisplayWindowTest, AfterTheBeamOnlyTheRoomAndItsDecorationAreDrawn)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(SRoom{false, 6, true}));
  m_screen->ReceiveMemberAdded(0);
  // Both the member and the lamp must be visible beforehand; otherwise finding the bare room later
  // would not show that anything was removed.
  ASSERT_NE(DisplayPixel(32, 42), Pixel16(kRoomColour));
  ASSERT_EQ(DisplayPixel(kLampX + 2, kLampY + 2), Pixel16(kLampColour));
  m_screen->ReceiveTeamChosen({0});
  // The room has no quellor effect, so this empty update is enough to reach StateAfterBeam.
  Advance(0.0f);
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateAfterBeam);
  EXPECT_EQ(DisplayPixel(32, 42), Pixel16(kRoomColour));
  EXPECT_EQ(DisplayPixel(100 + 10, 30 + 27), Pixel16(kRoomColour)) << "no markers either";
  EXPECT_EQ(DisplayPixel(kLampX + 2, kLampY + 2), Pixel16(kLampColour));
}

// Max Members To Start is 3; a room of one pad leaves Cy, the second
// member, without a place. Drawn anywhere, even behind Ann, Cy would show.
TEST_F(TeamDisplayWindowTest, AMemberWithoutAPadIsNeitherDrawnNorHit)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(SRoom{false, 1}));
  // Cy joins the roster after the screen is open and gets index 2. On the team he is entry 1, the
  // number that the frame and hit checks below use.
  AppendNamedRosterMember(m_game->GetOrvaneSaveData(), "Cy", "Moor", 0);
  m_screen->ReceiveMemberAdded(0);
  m_screen->ReceiveMemberAdded(2);
  ASSERT_EQ(m_screen->GetTeam(), (std::vector<int>{0, 2}));
  CTeamDisplayWindow& display = *m_screen->GetTeamDisplay();
  // Cy must have an animation to show, or his absence from the picture could come from a missing
  // sequence rather than from the missing pad.
  ASSERT_GE(display.MemberFrameIndex(1), 0) << "Cy has frames";
  EXPECT_EQ(display.HitTest(SUiPoint{32, 42}), 0) << "Ann stands on the pad";
  CFrame frame;
  frame.Create(m_screen->GetWidth(), m_screen->GetHeight(), 16);
  m_screen->Draw(&frame);
  // The display is 300 by 200, so the loop visits 60000 points. One drawn frame serves them all,
  // while the hit test is asked at each point.
  const std::uint32_t cy = Pixel16(kCyColour);
  int cyPixels = 0;
  int cyHits = 0;
  for (int y = 0; y < display.GetHeight(); ++y) {
    for (int x = 0; x < display.GetWidth(); ++x) {
      cyPixels += frame.GetPixelIndex(kDisplayX + x, kDisplayY + y) == cy ? 1 : 0;
      cyHits += display.HitTest(SUiPoint{x, y}) == 1 ? 1 : 0;
    }
  }
  EXPECT_EQ(cyPixels, 0);
  EXPECT_EQ(cyHits, 0);
  EXPECT_EQ(DisplayPixel(100 + 10, 30 + 27), Pixel16(kRoomColour)) << "a marker only on the room's one pad";
}

TEST_F(TeamDisplayWindowTest, TheBeamFallsFromFullToNothingThenHoldsAndLeavesForPlay)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(true));
  m_screen->ReceiveMemberAdded(0);
  m_screen->ReceiveTeamChosen({0});
  Advance(0.0f);
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeaming);
  EXPECT_EQ(m_screen->GetBeamLevel(), 1.0f);
  EXPECT_NE(m_screen->GetBeamOverlay(), nullptr);
  Advance(0.33f);
  // The level stays full for the first 0.33 seconds and only then begins to fall.
  EXPECT_EQ(m_screen->GetBeamLevel(), 1.0f);
  Advance(1.2f - 0.33f);
  // The fall covers 1.2 - 0.33 = 0.87 seconds here, and 0.87 times 0.5714286 is about 0.497,
  // leaving a level near 0.503. At that rate the whole fall takes 1.75 seconds.
  EXPECT_NEAR(m_screen->GetBeamLevel(), 1.0f - (1.2f - 0.33f) * 0.5714286f, 1e-5f);
  EXPECT_NE(DisplayPixel(32, 42), Pixel16(kRoomColour)) << "the member still shows while beaming";
  // This brings the total to 3.2 seconds, well past the end of the fall. The level stops at 0
  // instead of going negative, and the hold starts with its full time, so the overshoot is not
  // taken off it.
  Advance(2.0f);
  EXPECT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateAfterBeam);
  EXPECT_FLOAT_EQ(m_screen->GetBeamLevel(), 0.0f);
  EXPECT_FLOAT_EQ(m_screen->GetBeamTimer(), CTeamSelectionScreen::kAfterBeamSeconds);
  Advance(0.7f);
  EXPECT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateAfterBeam);
  // The hold is now 0.76 seconds old: it was still running at 0.7 and has ended within this short
  // step.
  Advance(0.06f);
  EXPECT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateLeaving);
  // Leaving takes several frames, each of them an update, a render and the serving of a pending
  // request. The loop stops at the first recorded step, and the limit of 30 turns a screen that
  // never leaves into a failed check instead of a hang.
  for (int frame = 0; frame < 30 && m_game->steps.empty(); ++frame) {
    Advance(kFrameStep);
    m_game->Render();
    m_game->GetRoles().GetRequests().ServePendingRequest();
  }
  EXPECT_EQ(m_game->steps, (std::vector<int>{CTeamSelectionScreen::kPlayStartStep}));
}

// The end of the fall is met exactly when the timer lands on it: the clamp
// and the test share one float constant.
TEST_F(TeamDisplayWindowTest, TheBeamEndsOnTheUpdateItsTimerReachesTheEnd)
{
  struct SCase {
    std::vector<float> steps;
    int state;
  };
  const float end = CTeamSelectionScreen::kBeamEndSeconds;
  // Halving a float is exact, so the two halves add up to precisely the end value and test the
  // same boundary as the single step. The last two rows fall clearly short of the end at 2.0 and
  // clearly past it at 2.5.
  const SCase cases[] = {
      {{end}, CTeamSelectionScreen::StateAfterBeam},
      {{end / 2, end / 2}, CTeamSelectionScreen::StateAfterBeam},
      {{2.0f}, CTeamSelectionScreen::StateBeaming},
      {{2.0f, 0.5f}, CTeamSelectionScreen::StateAfterBeam},
  };
  for (const SCase& c : cases) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom(true));
    m_screen->ReceiveMemberAdded(0);
    m_screen->ReceiveTeamChosen({0});
    Advance(0.0f);
    ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeaming);
    for (float step : c.steps) {
      Advance(step);
    }
    EXPECT_EQ(m_screen->GetState(), c.state) << c.steps.size() << " steps, first " << c.steps.front();
    // The screen goes before the game it was opened on, as OpenRoom would otherwise replace the
    // game first. The rooms and missions are dropped as well, because the next case writes and
    // loads them again.
    m_screen.reset();
    m_game.reset();
    GetQuellorBackgroundTable().DeleteObjects();
    GetMissionDescriptionTable().DeleteObjects();
  }
}

TEST_F(TeamDisplayWindowTest, TheBeamingTeamAtOnePointTwoSecondsMatchesItsGolden)
{
  ASSERT_NO_FATAL_FAILURE(OpenRoom(true));
  m_screen->ReceiveMemberAdded(0);
  m_screen->ReceiveMemberAdded(1);
  m_screen->ReceiveTeamChosen({0, 1});
  Advance(0.0f);
  // This is in the middle of the fall, with the level near 0.503, so the picture holds the members
  // and the effect together.
  Advance(1.2f);
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeaming);
  CTeamDisplayWindow& display = *m_screen->GetTeamDisplay();
  CFrame frame;
  // Only the display is drawn, into a frame of its own size, so changes to the screen's other
  // windows do not affect the golden picture.
  frame.Create(display.GetWidth(), display.GetHeight(), 16);
  display.Draw(&frame);
  CFrame picture;
  GoldenImage::ToRgb24(frame, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/team_selection_beam.tga");
}

} // namespace
