/*
 * Tests a layer on real files and in memory: loading its record, finding or building its
 * way-points, and moving, shaking and updating its view. Loading a record also loads the
 * way-points from a file in the Levels folder named after the layer, so tests set the partial file
 * name before they load. The view tests call the layer directly and work out their numbers from
 * the 640 x 480 back buffer. Which layer is audible is shared by all layers, and the part events
 * are a shared log, so tests set or clear these themselves.
 */
#include "kit/kernel/LayerTestPart.h"

#include "core/FastMath.h"
#include "core/ObjectBinary.h"
#include "core/ObjectPointerList.h"
#include "core/Random.h"
#include "graphics/Frame.h"
#include "kernel/EntityBase.h"
#include "kernel/Envelope.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kernel/map/WayPointMap.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace
{
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible;

// Each line passed in must bring its own tab and line end. An empty string gives a record with no
// fields, which still loads.
std::string Record(const std::string& lines)
{
  return "CLayerSaveData\r\n{\r\n" + lines + "}\r\n";
}

// The record comes from memory, but the way-point file is still looked for on disk.
bool LoadText(CLayer& layer, const std::string& text)
{
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(text), kOpenRead, true);
  return layer.LoadFromText(file);
}

// The file of a layer without way-points polygons, built with the base
// layer game's tuning.
std::string WayPointBytes()
{
  CWayPointMap map;
  map.Build(nullptr, 20.0f, 20.0f, 39.8f, 79.6f, 5.0f);
  return ObjectToBinary(&map);
}

// Build is given 39.8 and the map keeps 39, the fraction dropped. A stored map is given another
// distance, such as 7, to tell the two apart.
bool WasBuilt(CLayer& layer)
{
  return layer.GetRecord().GetPathData()->GetMaxDistToConnect() == 39;
}

class LayerTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_backBuffer.Create(640, 480, 16);
  }

  CFrame m_backBuffer;
};

TEST_F(LayerTest, TheNameAMapIsLoadedUnderWinsOverTheStoredOne)
{
  struct SCase {
    const char* loadedAs;
    const char* stored;
    const char* expected;
  };
  for (const SCase& c : {SCase{"Base.qop", "Other", "Base"}, SCase{"", "Other", "Other"}, SCase{"", "", ""}}) {
    SCOPED_TRACE(c.loadedAs);
    CLayer layer(&m_backBuffer);
    layer.SetPartialFileName(c.loadedAs);
    EXPECT_TRUE(LoadText(layer, Record(std::string("\tPartial File Name=") + c.stored + "\r\n")));
    // EXPECT_STREQ treats a null pointer and an empty string as different, so a missing name is
    // turned into "" first.
    EXPECT_STREQ(layer.GetPartialFileName() ? layer.GetPartialFileName() : "", c.expected);
  }
}

TEST_F(LayerTest, AMissingWayPointFileIsBuiltAndWritten)
{
  CLayer layer(&m_backBuffer);
  layer.SetPartialFileName("Base.qop");
  ASSERT_TRUE(LoadText(layer, Record("\tWidth=640\r\n\tHeight=480\r\n")));
  EXPECT_TRUE(WasBuilt(layer));
  EXPECT_EQ(ReadFile("Levels/Base.way"), WayPointBytes());

  // Loaded again, the file is read, not rebuilt.
  CWayPointMap stored;
  // A distance of 7 and a single way-point are values the build above would not give, so finding
  // them again proves that the file was read.
  stored.SetMaxDistToConnect(7);
  stored.AddWayPoint({5, 5});
  WriteFile("Levels/Base.way", ObjectToBinary(&stored));
  CLayer again(&m_backBuffer);
  again.SetPartialFileName("Base.qop");
  ASSERT_TRUE(LoadText(again, Record("")));
  EXPECT_EQ(again.GetRecord().GetPathData()->GetWayPointCount(), 1u);
  EXPECT_EQ(again.GetRecord().GetPathData()->GetMaxDistToConnect(), 7u);
}

TEST_F(LayerTest, AnUnreadableWritableWayPointFileIsRebuilt)
{
  WriteFile("Levels/Base.way", "damaged");
  CLayer layer(&m_backBuffer);
  layer.SetPartialFileName("Base");
  // The load still succeeds, because the damaged file can be replaced by a freshly built one.
  ASSERT_TRUE(LoadText(layer, Record("")));
  EXPECT_TRUE(WasBuilt(layer));
  EXPECT_EQ(ReadFile("Levels/Base.way"), WayPointBytes());
}

TEST_F(LayerTest, NamesThatCouldLeaveTheLevelsFolderKeepTheWayPointsInMemory)
{
  for (const char* name : {"../Escape", "/tmp/Escape", "Sub/../../Escape", "C:Escape"}) {
    SCOPED_TRACE(name);
    CLayer layer(&m_backBuffer);
    // The name is set on the record itself, past the layer's own setter, so MakeWayPointFileName
    // has to refuse it.
    layer.GetRecord().SetPartialFileNameText(name);
    std::string path;
    EXPECT_FALSE(layer.MakeWayPointFileName(path));
    // Without a usable file name the way-points are still built, just not written.
    layer.LoadWayPoints();
    EXPECT_TRUE(WasBuilt(layer));
  }
  // From inside Levels, both "../Escape" and "Sub/../../Escape" would end up at this path.
  EXPECT_FALSE(std::filesystem::exists("Escape.way"));
  CLayer layer(&m_backBuffer);
  // A subfolder is allowed as long as the name stays below Levels. Only the extension is
  // exchanged.
  layer.SetPartialFileName("Sub/Base.qop");
  std::string path;
  EXPECT_TRUE(layer.MakeWayPointFileName(path));
  EXPECT_EQ(path, "Levels/Sub/Base.way");
}

using LayerDeathTest = LayerTest;

TEST_F(LayerDeathTest, AnUnreadableWayPointFileThatCannotBeWrittenIsFatal)
{
  WriteFile("Levels/Base.way", "damaged");
  std::filesystem::permissions("Levels/Base.way", std::filesystem::perms::owner_read);
  // A user such as root can write despite the read-only permission. The layer would then rebuild
  // the file instead of exiting.
  if (CanWriteFile("Levels/Base.way", kOpenRead)) {
    GTEST_SKIP() << "the file stays writable for this user";
  }
  // The block runs in a child process, so the exit does not end the test program. The empty
  // pattern accepts any error output.
  EXPECT_EXIT(
      {
        CLayer layer(&m_backBuffer);
        layer.SetPartialFileName("Base");
        LoadText(layer, Record(""));
      },
      testing::ExitedWithCode(255), "");
}

TEST_F(LayerTest, ADamagedRecordFailsToLoad)
{
  CLayer layer(&m_backBuffer);
  EXPECT_FALSE(LoadText(layer, Record("\tWidth=70000\r\n\tTree List=CSortList2D\r\n\t{\r\n\t}\r\n")));
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf("\x1A\x00"), kOpenRead, true);
  EXPECT_FALSE(layer.LoadFromBinary(file));
}

TEST_F(LayerTest, TheViewStaysOnTheMap)
{
  CLayer layer(&m_backBuffer);
  struct SCase {
    float x;
    float expected;
  };
  // The largest x is 3456 because 3456 + 640 = 4096, where the view's right edge meets the end of
  // a new layer's map.
  for (const SCase& c : {SCase{-50, 0}, SCase{1000, 1000}, SCase{3456, 3456}, SCase{5000, 3456}}) {
    layer.SetViewPosition(c.x, 10);
    EXPECT_EQ(layer.GetRecord().GetViewPosition().x, c.expected);
    EXPECT_EQ(layer.GetRecord().GetIntViewPosition().x, static_cast<int>(c.expected));
    EXPECT_EQ(layer.GetOffsetX(), static_cast<int>(c.expected));
  }
  // A map narrower than the view puts the view left of it, wherever the
  // view was asked to be.
  layer.GetRecord().SetSize(300, 4097);
  for (float x : {-1000.0f, -1.0f, 0.0f, 100.0f, 5000.0f}) {
    SFloatPair point{x, 0};
    layer.ClampViewPosition(point);
    EXPECT_EQ(point.x, 256.0f - 640.0f) << x;
  }
}

TEST_F(LayerTest, ScrollingMovesOnlyAsFarAsTheBoxNeeds)
{
  CLayer layer(&m_backBuffer);
  SFloatPair view{1000, 1000};
  // The view's centre is (1000 + 320, 1000 + 240) = (1320, 1240), and the 200 x 100 box reaches
  // 100 and 50 from it. A target 50 to the right is inside, so nothing moves.
  layer.ScrollViewToward(view, 1320 + 50, 1240, 640, 480, 200, 100);
  EXPECT_EQ(view.x, 1000.0f); // inside the box
  // The target is 150 right and 80 up from the centre. The view moves only by the excess over the
  // box: 150 - 100 = 50 right and 80 - 50 = 30 up.
  layer.ScrollViewToward(view, 1320 + 150, 1240 - 80, 640, 480, 200, 100);
  EXPECT_EQ(view.x, 1050.0f);
  EXPECT_EQ(view.y, 970.0f);
}

TEST_F(LayerTest, TheShakeFadesOverItsLastQuarter)
{
  InitMathTables();
  CLayer layer(&m_backBuffer);
  CLengthEnvelope constant;
  constant.SetStartValue(10.0f);
  layer.StartShake(2.0f, constant);
  // A fixed seed makes the shake directions repeatable. The checks measure lengths, so they don't
  // depend on which directions come up.
  GetSharedRandom().Seed(7);
  SFloatPair point{100, 100};
  layer.ApplyShake(point);
  const SFloatPair first = layer.GetRecord().GetLastShakeDelta();
  EXPECT_NEAR(std::hypot(first.x, first.y), 10.0f, 0.05f);
  EXPECT_NEAR(point.x, 100.0f + first.x, 1e-4f);

  // The last quarter of 2 s is 0.5 s, so with 0.25 s left the amplitude is 10 * 0.25 / 0.5 = 5.
  // The empty view list lets time pass without a view to update.
  layer.UpdateShakeAndSounds({}, 1.75f); // 0.25 s left: half the amplitude
  SFloatPair next = point;
  layer.ApplyShake(next);
  const SFloatPair second = layer.GetRecord().GetLastShakeDelta();
  // Each new offset is a fresh swing minus a quarter of the previous offset. Adding that quarter
  // back leaves the swing, whose length is the faded amplitude.
  const SFloatPair swing{second.x + 0.25f * first.x, second.y + 0.25f * first.y};
  EXPECT_NEAR(std::hypot(swing.x, swing.y), 5.0f, 0.05f);
  // The previous offset is taken out before the new one is added, so shakes don't pile up in the
  // view position.
  EXPECT_NEAR(next.x, point.x - first.x + second.x, 1e-3f);

  // This step is longer than the 0.25 s left. The time stops at zero instead of going negative,
  // and from then on ApplyShake leaves the point alone.
  layer.UpdateShakeAndSounds({}, 1.0f);
  EXPECT_EQ(layer.GetRecord().GetShakeTime(), 0.0f);
  SFloatPair still{5, 5};
  layer.ApplyShake(still);
  EXPECT_EQ(still.x, 5.0f);
}

TEST_F(LayerTest, PointSoundsAreHeardWithinAHundredTimesTwoThirdsOfTheView)
{
  CLayer layer(&m_backBuffer);
  const SFloatPair listener{1000, 1000};
  EXPECT_TRUE(layer.IsWithinHearing({1200, 1000}, listener));
  EXPECT_TRUE(layer.IsWithinHearing({1000 + 31999, 1000}, listener));
  EXPECT_FALSE(layer.IsWithinHearing({1000 + 32001, 1000}, listener));
  // The sound tests use -1 for an entry that was not found, and it must not pass for the excluded
  // one.
  EXPECT_FALSE(CLayer::IsExcludedPointSound(-1));
}

TEST_F(LayerTest, ANewLayerIsSilentUntilMadeAudible)
{
  CLayer first(&m_backBuffer);
  first.MakeAudible();
  EXPECT_EQ(CLayer::GetAudibleLayer(), &first);
  CLayer second(&m_backBuffer);
  // Creating a layer clears the audible one for all layers, so MakeAudible has to follow the
  // creation of the last layer.
  EXPECT_EQ(CLayer::GetAudibleLayer(), nullptr);
  second.MakeAudible();
  EXPECT_EQ(CLayer::GetAudibleLayer(), &second);
}

TEST_F(LayerTest, AViewUpdatesThePartsWithinThreeQuartersOfItsSize)
{
  CLayer layer(&m_backBuffer);
  CGridTestPart::Events().clear();
  // The view spans x 1000 to 1640, and three quarters of 640 adds 480, which makes the limit 2120.
  // The parts stand at 2088 and 2152.
  for (auto [name, x] : {std::pair{"near", 1000.0f + 640.0f * 1.7f}, std::pair{"beyond", 1000.0f + 640.0f * 1.8f}}) {
    auto* part = new CLayerTestPart(name, x, 1100, 5, 5);
    part->SetFlagWord(kLive);
    ASSERT_TRUE(layer.AddPart(part));
  }
  layer.UpdateShakeAndSounds({SIntPair{1000, 1000}}, 0.1f);
  const auto& events = CGridTestPart::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "update near"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "update beyond"), events.end());
}

TEST_F(LayerTest, AddingAPartTakesItOffItsOldLayerAndItsMonitor)
{
  CLayer from(&m_backBuffer);
  CLayer to(&m_backBuffer);
  auto* part = new CLayerTestPart("traveller", 100, 100, 5, 5);
  part->SetFlagWord(kLive);
  ASSERT_TRUE(from.AddPart(part));
  // Gives the old layer a monitor for this part, which the move must remove along with the part
  // itself.
  from.GetRecord().AddAlwaysUpdated(part);
  ASSERT_TRUE(to.AddPart(part));
  EXPECT_EQ(part->GetLayer(), &to);
  EXPECT_EQ(from.GetRecord().GetMonitors().GetCount(), 0u);
  CObjectPointerList left;
  from.QueryParts(left, nullptr, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(left.GetCount(), 0u);

  to.RemovePart(part);
  EXPECT_EQ(part->GetLayer(), nullptr);
  // RemovePart hands the part back to the caller, so the test has to delete it.
  delete part;
}
} // namespace
