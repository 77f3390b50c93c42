// The layer game's views in a single-player game: zoom keys, snapping and
// the terrain's limit, easing, screen-to-map, where the active layer draws,
// the game keys and the screenshot key; the window tree's place in the step
// and in the drawing.

#include "kit/core/FileSizeLimit.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/ui/SpyWindow.h"

#include "core/ContentLog.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"
#include "sound/SoundDevice.h"
#include "ui/ClickTracker.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Drives one single-player game and checks how its view, input, cursor, screenshots and windows
// behave. SetUp builds the game without a map, and a test that needs one calls Start, which writes
// a map file of the wanted size and starts play on it. Tests often set zoom or input flags
// straight into player 0's record and then call the one method under test, so that no other step
// interferes. Drawing is judged by reading pixels back from the view frame, at a screen depth of
// 16 bits.
class LayerGameViewTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_game = std::make_unique<CTestLayerGame>();
  }

  void TearDown() override
  {
    m_game.reset();
    CFileTest::TearDown();
  }

  // The default map is large enough for the widest zoom, 1.5 or 960 x 720 map points, to be shown
  // uncut.
  void Start(int width = 4096, int height = 4096)
  {
    WriteTestMap("View", width, height);
    ASSERT_TRUE(m_game->StartNewGame(0, "View", "$0,0", nullptr));
  }

  CPlayerViewRecord& Record() { return *m_game->GetPlayerViewTable()->GetAt(0); }

  // Declared before the game, so the depth is already set when the game is built.
  CScreenDepthScope m_screen{16};
  std::unique_ptr<CTestLayerGame> m_game;
};

TEST_F(LayerGameViewTest, ZoomKeysClampAndAZoomNearOneSnapsBack)
{
  Start();
  struct SCase {
    float zoom;
    std::int32_t flags;
    float expected;
  };
  const SCase cases[] = {
      {1.1f, 0, 1.1f - kFrameStep * 0.1f},
      {1.2f, 0, 1.2f},
      {0.9f, 0, 0.9f + kFrameStep * 0.1f},
      {0.8f, 0, 0.8f},
      {1.001f, 0, 1.0f},
      {0.505f, InputFlagZoomIn, 0.5f},
      {0.5f, InputFlagZoomIn, 0.5f},
      {1.0f, InputFlagZoomIn, 0.99f},
      {1.495f, InputFlagZoomOut, 1.5f},
      {1.5f, InputFlagZoomOut, 1.5f},
      {1.3f, InputFlagZoomReset, 1.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " flags " << c.flags);
    Record().zoom = c.zoom;
    Record().inputFlags = c.flags;
    m_game->ProcessPlayerInput(kFrameStep, 0);
    EXPECT_NEAR(Record().zoom, c.expected, 1e-5f);
  }
}

// The limit is one less than the terrain, rounded down to whole 128-point tiles, and the tighter
// direction wins. For 1024 x 768 the width allows 896 / 640 = 1.4 and the height 640 / 480 = 1.33,
// so the zoom is 1.33 and the zoom frame is 853 wide.
TEST_F(LayerGameViewTest, AZoomThatShowsMoreThanTheTerrainIsCutToWholeTiles)
{
  struct SCase {
    int width, height;
    float asked, expected;
  };
  const SCase cases[] = {
      {1024, 768, 1.5f, 640.0f / 480.0f}, // 767 rounds down to 640 rows
      {760, 4096, 1.2f, 1.0f},            // 759 is narrower than 768: 640 columns
      {4096, 4096, 1.5f, 1.5f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // The map's size is settled when play starts, so each case gets a new game, and the old one is
    // gone before the next is built.
    m_game.reset();
    m_game = std::make_unique<CTestLayerGame>();
    Start(c.width, c.height);
    m_game->SetZoom(c.asked, 0);
    EXPECT_NEAR(Record().zoom, c.expected, 1e-5f);
    EXPECT_EQ(m_game->GetZoomFrame()->GetWidth(), static_cast<int>(640 * Record().zoom));
  }
}

// Both fractions fit d * d / (d * d + 400) for a distance d: 100 / 500 = 0.2 at 10, and 10000 /
// 10400 = 0.9615 at 100.
TEST_F(LayerGameViewTest, EasingApproachesNearTargetsSlowlyAndFarOnesAlmostAtOnce)
{
  EXPECT_NEAR(CLayerGame::EaseFraction(10, 0), 0.2f, 1e-6f);
  EXPECT_NEAR(CLayerGame::EaseFraction(0, 100), 0.96153846f, 1e-6f);
  Start();
  m_game->SetViewCenter(1000, 1000, 0, 0);
  m_game->SetViewCenter(1010, 1000, 1, 0);
  // The target is 10 away, so one call covers a fifth of that, 2 points.
  EXPECT_NEAR(Record().easedCentre.x, 1002.0f, 1e-3f);
  m_game->Pause();
  m_game->SetViewCenter(1100, 1000, 1, 0);
  // Easing would have stopped near 1096, short of the target, so the exact 1100 shows that it was
  // skipped.
  EXPECT_FLOAT_EQ(Record().easedCentre.x, 1100.0f) << "paused, the centre jumps";
}

// The viewport's corner is taken off first, then the rest is scaled and cut to a whole number,
// then the rounded view position is added. In the third case (31 - 20) * 1.5 = 16.5 gives 16 and
// (31 - 10) * 1.5 = 31.5 gives 31.
TEST_F(LayerGameViewTest, ScreenToMapAddsTheViewAndScalesByTheZoom)
{
  Start();
  m_game->SetViewCenter(1000, 800, 0, 0);
  const SFloatPair view = Record().viewPosition;
  struct SCase {
    CRect viewport;
    float zoom;
    SIntPair screen;
    SIntPair expected;
  };
  const SCase cases[] = {
      {CRect{0, 0, 640, 480}, 1.0f, {10, 20}, {10, 20}},
      {CRect{20, 10, 620, 470}, 1.0f, {30, 30}, {10, 20}},
      {CRect{20, 10, 620, 470}, 1.5f, {31, 31}, {16, 31}},
  };
  for (const SCase& c : cases) {
    m_game->SetViewport(&c.viewport);
    Record().zoom = c.zoom;
    SIntPair out{};
    m_game->ScreenToMap(m_game->GetActiveLayer(), c.screen, out, 0);
    EXPECT_EQ(out.x, static_cast<int>(std::lround(view.x)) + c.expected.x);
    EXPECT_EQ(out.y, static_cast<int>(std::lround(view.y)) + c.expected.y);
  }
  SIntPair out{};
  // Without a layer the point comes back unchanged, although the last case's viewport and zoom of
  // 1.5 are still set.
  m_game->ScreenToMap(nullptr, SIntPair{7, 9}, out, 0);
  EXPECT_EQ(out.x, 7);
  EXPECT_EQ(out.y, 9);
}

// A map no larger than the view: wherever the view is centred, it stands
// in one place, so a click turns into the map point drawn under it (the
// click on a member near the map's corner used to land off the map).
TEST_F(LayerGameViewTest, OnAMapNoLargerThanTheViewAClickFindsWhatIsDrawnUnderIt)
{
  Start(640, 480);
  const SIntPair member{96, 224};
  for (const SFloatPair& centre : {SFloatPair{96, 224}, SFloatPair{0, 0}, SFloatPair{320, 240}, SFloatPair{639, 479}}) {
    SCOPED_TRACE(testing::Message() << "centred on " << centre.x << ", " << centre.y);
    m_game->SetViewCenter(centre.x, centre.y, 0, 0);
    const SIntPair drawnFrom = m_game->GetActiveLayer()->GetRecord().GetIntViewPosition();
    // The view's far edge rests on the last whole tile: 639 rounds down to 512 and 479 to 384,
    // which puts the corner at -128, -96. The member at 96, 224 is then drawn at 224, 320 on the
    // screen, and a click there must lead back to it.
    EXPECT_EQ(drawnFrom.x, 512 - 640);
    EXPECT_EQ(drawnFrom.y, 384 - 480);
    SIntPair clicked{};
    m_game->ScreenToMap(m_game->GetActiveLayer(), SIntPair{member.x - drawnFrom.x, member.y - drawnFrom.y}, clicked, 0);
    EXPECT_EQ(clicked.x, member.x);
    EXPECT_EQ(clicked.y, member.y);
  }
}

TEST_F(LayerGameViewTest, ClickTrackersTakeTheirMapPointsFromTheView)
{
  Start();
  m_game->SetViewCenter(1000, 800, 0, 0);
  const SFloatPair view = Record().viewPosition;
  const CRect viewport{20, 10, 620, 470};
  m_game->SetViewport(&viewport);
  Record().zoom = 1.5f;
  CClickTracker tracker;
  // The tracker is given no game and has to reach the current one by itself. The offsets 16 and 31
  // are those of the third case of the screen-to-map test.
  tracker.ButtonDown(SUiPoint{31, 31}, 0);
  EXPECT_EQ(tracker.GetPressMapPoint(),
            (SUiPoint{static_cast<int>(std::lround(view.x)) + 16, static_cast<int>(std::lround(view.y)) + 31}));
}

TEST_F(LayerGameViewTest, TheActiveLayerDrawsIntoTheZoomFrameTheViewFrameOrTheViewport)
{
  Start();
  CLayer* layer = m_game->GetActiveLayer();
  m_game->SetZoom(1.25f, 0);
  // The layer's frame is chosen in this call, so it is repeated after each change of zoom or
  // viewport.
  m_game->AttachViewFrame();
  EXPECT_EQ(layer->GetFrame(), m_game->GetZoomFrame());

  m_game->SetZoom(1.0f, 0);
  m_game->AttachViewFrame();
  EXPECT_EQ(layer->GetFrame(), m_game->GetViewFrame());

  const CRect viewport{40, 30, 340, 230};
  m_game->SetViewport(&viewport);
  m_game->SetViewCenter(1000, 1000, 0, 0);
  m_game->AttachViewFrame();
  const CColor black(0, 0, 0, 255);
  const CColor red(255, 0, 0, 255);
  m_game->GetViewFrame()->Fill(&black);
  const SIntPair& view = layer->GetRecord().GetIntViewPosition();
  // The rectangle is in map points and far larger than the viewport, so it is the clipping that
  // bounds the red area. The right edge is exclusive: column 339 is the last inside and 340 stays
  // black.
  layer->FillRect(CRect{view.x, view.y, view.x + 2000, view.y + 2000}, &red);
  CColor pixel;
  m_game->GetViewFrame()->GetPixelColor(40, 30, &pixel);
  EXPECT_GT(pixel.GetRed(), 200) << "the view's corner lands on the viewport's";
  m_game->GetViewFrame()->GetPixelColor(39, 30, &pixel);
  EXPECT_EQ(pixel.GetRed(), 0) << "left of the viewport";
  m_game->GetViewFrame()->GetPixelColor(340, 100, &pixel);
  EXPECT_EQ(pixel.GetRed(), 0) << "right of the viewport";
}

// Half of the 640 x 480 view is added to its corner, and the map's y becomes a negative z. A view
// at 680, 660 puts the listener at 1000, -10, -900.
TEST_F(LayerGameViewTest, TheListenerStandsAtTheCentreOfPlayerZerosView)
{
  Start();
  m_game->SetViewCenter(1000, 900, 0, 0);
  m_game->Update(kFrameStep);
  const SFloatPair& view = m_game->GetActiveLayer()->GetRecord().GetViewPosition();
  const SSoundPoint listener = GetSoundDevice()->GetListenerPosition();
  EXPECT_FLOAT_EQ(listener.x, view.x + 320.0f);
  EXPECT_FLOAT_EQ(listener.y, -10.0f);
  EXPECT_FLOAT_EQ(listener.z, -(view.y + 240.0f));
}

TEST_F(LayerGameViewTest, AFirstMapThatDoesNotLoadLeavesTheGameOutOfPlay)
{
  EXPECT_FALSE(m_game->StartNewGame(0, "Missing", "$0,0", nullptr));
  EXPECT_FALSE(m_game->IsGameStarted());
  EXPECT_FALSE(m_game->IsInPlay());
  EXPECT_EQ(m_game->GetLayerHolder().GetCount(), 0);
  // Stepping and drawing have to get by without a layer; there is nothing more to expect than that
  // they return.
  m_game->Update(kFrameStep);
  m_game->Render();
}

TEST_F(LayerGameViewTest, ClearWorldEndsPlayAndEveryRecordsReadiness)
{
  Start();
  // One step is enough to make the only player ready, which gives ClearWorld something to undo.
  m_game->Update(kFrameStep);
  ASSERT_TRUE(Record().ready);
  m_game->ClearWorld(false);
  EXPECT_FALSE(m_game->IsGameStarted());
  EXPECT_FALSE(m_game->IsInPlay());
  EXPECT_EQ(m_game->GetLayerHolder().GetCount(), 0);
  EXPECT_FALSE(Record().ready);
  EXPECT_FALSE(Record().viewDirty);
  EXPECT_EQ(m_game->GetActiveLayer(), nullptr);
}

// The game draws the mouse cursor while paused (the system's shows
// otherwise); its frames follow the game's steps.
TEST_F(LayerGameViewTest, APausedGameDrawsTheMouseCursorWhichAnimatesByTheSteps)
{
  Start();
  CSequence cursor;
  const CColor red(255, 0, 0, 255);
  const CColor blue(0, 0, 255, 255);
  for (const CColor* colour : {&red, &blue}) {
    auto* frame = new CFrame();
    frame->Create(4, 4, 16);
    frame->Fill(colour);
    cursor.AddFrame(frame);
  }
  // At two frames a second, the 0.5 s step below moves the cursor on by exactly one frame.
  cursor.SetFramesPerSecond(2.0f);
  CMouseState& mouse = GetMouseState();
  mouse.SetCursor(&cursor);
  mouse.x = 100;
  mouse.y = 100;
  // The colour as 16 bits keep it: each channel full or empty.
  auto colourAtCursor = [&] {
    CColor pixel;
    // One point inside the 4 x 4 cursor placed at 100, 100.
    m_game->GetViewFrame()->GetPixelColor(101, 101, &pixel);
    return std::tuple(pixel.GetRed() > 200, pixel.GetGreen() > 200, pixel.GetBlue() > 200);
  };
  const auto redSeen = std::tuple(true, false, false);
  const auto blueSeen = std::tuple(false, false, true);

  m_game->Render();
  EXPECT_FALSE(mouse.IsCursorShown());
  const auto unpaused = colourAtCursor();
  EXPECT_TRUE(unpaused != redSeen && unpaused != blueSeen) << "no cursor drawn while playing";
  m_game->Pause();
  m_game->Render();
  EXPECT_TRUE(mouse.IsCursorShown());
  const auto first = colourAtCursor();
  // Either colour will do here; what counts is that the next one differs.
  EXPECT_TRUE(first == redSeen || first == blueSeen);
  // The game is still paused, so this also shows that the cursor's animation goes on when the
  // clock does not.
  m_game->Update(0.5f);
  m_game->Render();
  const auto second = colourAtCursor();
  EXPECT_TRUE(second == redSeen || second == blueSeen);
  EXPECT_NE(first, second) << "half a second at two frames a second is the next frame";
  // The mouse state outlives this test while the sequence is a local, so the pointer must not stay
  // behind.
  mouse.SetCursor(nullptr);
  m_game->Resume();
}

// Needs no map, so the game is used as SetUp left it. The single menu counted at the end belongs
// to key 27.
TEST_F(LayerGameViewTest, OnlyEscapeIsAGameKey)
{
  struct SCase {
    int key;
    bool handled;
  };
  for (const SCase& c : {SCase{27, true}, SCase{1, false}, SCase{68, false}, SCase{28, false}}) {
    EXPECT_EQ(m_game->HandleGameKey(c.key), c.handled) << c.key;
  }
  EXPECT_EQ(m_game->escapeMenus, 1);
}

// Reads the picture with an outside program, so that the game's TGA writer is not checked by its
// own reader. The result is three bytes per pixel, rows from the top; the path is quoted because
// screenshot names contain spaces. If the program is missing or fails, the vector comes back empty
// and the caller's size check catches it.
std::vector<std::uint8_t> ReadWithImageMagick(const char* path)
{
  std::vector<std::uint8_t> rgb;
  if (FILE* pipe =
          popen((std::string("convert '") + path + "' -auto-orient -depth 8 rgb:- 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
      rgb.insert(rgb.end(), buffer, buffer + got);
    }
    pclose(pipe);
  }
  return rgb;
}

// A screen shot that cannot be written leaves no file and says so.
TEST_F(LayerGameViewTest, F10OnAFullDiskWritesNoScreenShotAndLogsIt)
{
  Start();
  // The sink is a plain function and cannot capture a local, hence the static; it is cleared
  // because it would keep lines from an earlier run.
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CKeyboardState& keyboard = GetKeyboardState();
  keyboard.OnKeyDown(CLayerGame::kScreenShotKey);
  {
    // The limit covers Render alone, so the map file written by Start is not affected.
    CFileSizeLimitScope full(0);
    m_game->Render();
  }
  SetContentLogSink(nullptr);
  EXPECT_FALSE(std::filesystem::exists("Screen Shot 00.TGA"));
  EXPECT_EQ(lines, (std::vector<std::string>{"Screen Shot 00.TGA: screen shot not written (the write failed)"}));
}

TEST_F(LayerGameViewTest, F10WritesTheViewFrameUnderTheNextFreeScreenShotName)
{
  Start();
  CKeyboardState& keyboard = GetKeyboardState();
  keyboard.OnKeyDown(CLayerGame::kScreenShotKey);
  // The key is already up when Render runs, so the press has to be remembered and not read from
  // the key's present state.
  keyboard.OnKeyUp(CLayerGame::kScreenShotKey);
  // Render draws the view; the frame written is what the view frame holds then.
  m_game->Render();
  ASSERT_TRUE(std::filesystem::exists("Screen Shot 00.TGA"));
  EXPECT_TRUE(IsRleTga("Screen Shot 00.TGA"));
  EXPECT_FALSE(std::filesystem::exists("Screen Shot 01.TGA"));
  m_game->Render();
  EXPECT_FALSE(std::filesystem::exists("Screen Shot 01.TGA")) << "only a new press writes";
  keyboard.OnKeyDown(CLayerGame::kScreenShotKey);
  m_game->Render();
  EXPECT_TRUE(std::filesystem::exists("Screen Shot 01.TGA"));

  const std::vector<std::uint8_t> rgb = ReadWithImageMagick("Screen Shot 01.TGA");
  ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}}) {
    CColor pixel;
    m_game->GetViewFrame()->GetPixelColor(x, y, &pixel);
    // The offset of the pixel's first byte: for 639, 479 it is 3 * (479 * 640 + 639) = 921597,
    // which leaves exactly the last three bytes.
    const std::uint8_t* read = rgb.data() + 3 * (static_cast<std::size_t>(y) * 640 + x);
    EXPECT_NEAR(read[0], pixel.GetRed(), 4) << x << "," << y;
    EXPECT_NEAR(read[1], pixel.GetGreen(), 4) << x << "," << y;
    EXPECT_NEAR(read[2], pixel.GetBlue(), 4) << x << "," << y;
  }
}

// The layer game that notes its world steps and its map drawing in a log.
class CLoggingLayerGame : public CTestLayerGame
{
public:
  // The log is held by reference and has to outlive the game.
  explicit CLoggingLayerGame(SpyLog& log) : m_log(log) {}
  void UpdateLayers(float seconds) override
  {
    // Noted before the base class runs, so the entry stands ahead of anything logged during the
    // step itself.
    m_log.push_back("layers");
    CTestLayerGame::UpdateLayers(seconds);
  }
  void DrawPlayerViews(CFrameInterface* frame) override
  {
    m_log.push_back("map");
    CTestLayerGame::DrawPlayerViews(frame);
  }

private:
  SpyLog& m_log;
};

// A frame of 0.1 s runs several update steps: each routes the input to the
// windows after the layers moved; the tree is drawn once, over the map.
TEST_F(LayerGameViewTest, TheWindowsRouteOncePerStepAfterTheLayersAndDrawOverTheMap)
{
  SpyLog log;
  m_game = std::make_unique<CLoggingLayerGame>(log);
  Start();
  // The root window exists only once the fonts are set, even if they are null, so this comes
  // before the lookup.
  m_game->SetFonts(m_game->GetViewFrame(), nullptr, nullptr);
  auto* root = dynamic_cast<CJScreenWindow*>(m_game->GetRootWindow());
  ASSERT_NE(root, nullptr) << "the application made the root when it had its fonts";
  auto* spy = new CSpyWindow("w", log);
  spy->SetRect(CRect(0, 0, 10, 10));
  root->AddChild(spy, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  // The first tick sets the starting time, and what it logs is thrown away. The next one is 100
  // ticks later at 1000 a second, which makes the 0.1 s frame.
  m_game->TickAt(0, 1000);
  log.clear();
  m_game->TickAt(100, 1000);
  SpyLog seen;
  for (const std::string& line : log) {
    if (line == "layers" || line == "map" || line == "w update" || line == "w draw") {
      seen.push_back(line);
    }
  }
  SpyLog expected;
  // The number of steps is taken from the log so that the test does not depend on the step's
  // length. With two steps the expected order is layers, w update, layers, w update, map, w draw.
  const int steps = static_cast<int>(std::count(seen.begin(), seen.end(), "layers"));
  ASSERT_GE(steps, 2);
  for (int step = 0; step < steps; ++step) {
    expected.insert(expected.end(), {"layers", "w update"});
  }
  expected.insert(expected.end(), {"map", "w draw"});
  EXPECT_EQ(seen, expected);
  // The fixture would otherwise keep the game until TearDown, when the local log is already gone.
  m_game.reset(); // the spy writes to the log while the root deletes it
}

} // namespace
