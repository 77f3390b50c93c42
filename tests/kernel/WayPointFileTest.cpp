// ".way" files: golden files written field by field by a Python struct
// writer (make_way_file.py) read and written back byte for byte, a built
// map's write-read-write, signatures, a table of damaged files, the rebuild
// and its temporary file, and the fatal box for a file that cannot be
// written.
#include "kit/TestPaths.h"
#include "kit/kernel/WayPointTestSupport.h"

#include "core/ArchiveTree.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
const std::string kWriter = std::string(TAVREL_SOURCE_DIR) + "/tests/kernel/make_way_file.py";

// The triangle file with one count, index or tag out of range, named.
std::vector<std::pair<std::string, std::string>> DamagedCopies(const std::string& golden)
{
  // Offsets in the triangle file: N at 16, way point 0 at 20 (its K at 40,
  // its first index at 44), way point 1 at 52, way point 2 at 84, M at 116,
  // segment 0 at 120 (its A at 144, its B at 148).
  struct SDamage {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  };
  const float badTag = 25.0f;
  std::uint32_t badTagBits = 0;
  std::memcpy(&badTagBits, &badTag, 4);
  std::vector<std::pair<std::string, std::string>> copies;
  for (const SDamage& d :
       {SDamage{"N huge", 16, 0x7FFFFFFF}, SDamage{"N negative", 16, 0xFFFFFFFF}, SDamage{"N one more", 16, 4},
        SDamage{"K huge", 40, 0x40000000}, SDamage{"K negative", 40, 0x80000000},
        SDamage{"segment index past M", 44, 3}, SDamage{"segment index negative", 44, 0xFFFFFFFF},
        SDamage{"M huge", 116, 0x7FFFFFFF}, SDamage{"M negative", 116, 0xFFFFFFFF}, SDamage{"A past N", 144, 3},
        SDamage{"B no end", 148, 0xFFFFFFFF}, SDamage{"way-point tag", 20, badTagBits},
        SDamage{"segment tag", 120, badTagBits}}) {
    std::string bytes = golden;
    EXPECT_LT(d.offset + 4, bytes.size() + 1) << d.what;
    for (int i = 0; i < 4; ++i) {
      bytes[d.offset + static_cast<std::size_t>(i)] = static_cast<char>((d.value >> (8 * i)) & 0xFF);
    }
    copies.emplace_back(d.what, bytes);
  }
  return copies;
}

class WayPointFileTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SizeLayer(m_layer, 1024, 1024);
  }

  std::string Golden(const std::string& name)
  {
    const std::string file = name + ".golden.way";
    EXPECT_TRUE(Run("python3 '" + kWriter + "' " + file + " " + name)) << name;
    return ReadFile(file);
  }

  // A layer with two overlapping way-points polygons, built with the game's values.
  void BuildSample(CWayPointMap& map)
  {
    AddWayPointsPolygon(m_layer, MapBox(100.0f, 100.0f, 400.0f, 300.0f), CWayPointsPolygon::InsertionPrimary);
    AddWayPointsPolygon(m_layer, PolygonOf({{350.0f, 250.0f}, {600.0f, 200.0f}, {500.0f, 500.0f}}));
    BuildWithGameValues(m_layer, map);
  }

  CLayer m_layer;
};

TEST_F(WayPointFileTest, PythonGoldenFilesAreReadAndWrittenBackByteForByte)
{
  for (const char* name : {"two", "triangle"}) {
    SCOPED_TRACE(name);
    const std::string golden = Golden(name);
    CWayPointMap map;
    ASSERT_TRUE(ObjectFromBinary(&map, golden));
    CTextObjectFile out;
    ASSERT_TRUE(out.Open("engine.way", kOpenCreate | kOpenWrite, true));
    WriteObjectBinary(&map, out);
    ASSERT_TRUE(out.Close());
    EXPECT_TRUE(Run(std::string("cmp engine.way ") + name + ".golden.way"));
  }
}

TEST_F(WayPointFileTest, TheTwoPointFileHoldsOneSegmentFromTheSecondToTheFirst)
{
  const std::string golden = Golden("two");
  EXPECT_EQ(golden.size(), 112u);
  CWayPointMap map;
  ASSERT_TRUE(ObjectFromBinary(&map, golden));
  EXPECT_EQ(map.GetMinDistBetweenWayPoints(), 15u);
  EXPECT_EQ(map.GetMaxDistToConnect(), 29u);
  ASSERT_EQ(map.GetWayPointCount(), 2u);
  ASSERT_EQ(map.GetSegmentCount(), 1u);
  EXPECT_EQ(map.GetSegment(0).GetAIndex(), 1u);
  EXPECT_EQ(map.GetSegment(0).GetBIndex(), 0u);
  EXPECT_EQ(map.GetSegment(0).GetLength(), 20.0f);
  EXPECT_EQ(map.GetSegment(0).GetAngleAToB(), 3.14159274f);
  // The tree is grown again from the way points.
  EXPECT_EQ(map.FindWayPointAt({20, 0}), 1u);
  EXPECT_EQ(map.GetQuadTree().GetNode(0).children[0], 1u);

  // The engine builds the same file from the same two way points.
  CWayPointMap built;
  built.SetMinDistBetweenWayPoints(15);
  built.SetMaxDistToConnect(29);
  built.AddWayPoint({0, 0});
  built.AddWayPoint({20, 0});
  EXPECT_EQ(ObjectToBinary(&built), golden);
}

TEST_F(WayPointFileTest, WriteReadWriteOfABuiltMapKeepsTheGraphAndTheTree)
{
  CWayPointMap map;
  BuildSample(map);
  ASSERT_GT(map.GetWayPointCount(), 50u);
  const std::string first = ObjectToBinary(&map);
  CWayPointMap read;
  ASSERT_TRUE(ObjectFromBinary(&read, first));
  ExpectSameGraph(GraphOf(read), GraphOf(map));
  EXPECT_EQ(ObjectToBinary(&read), first);
  // Right after a build: segments with ends set, passability unknown.
  for (std::uint32_t i = 0; i < read.GetSegmentCount(); ++i) {
    ASSERT_EQ(read.GetSegment(i).GetFlags(), 1u) << i;
  }
}

TEST_F(WayPointFileTest, TheTextFormHoldsOnlyTheTwoProperties)
{
  CWayPointMap map;
  BuildSample(map);
  const std::string text = ObjectToText(&map);
  EXPECT_NE(text.find("MinDistBetweenWayPoints=15"), std::string::npos);
  EXPECT_NE(text.find("MaxDistToConnect=29"), std::string::npos);
  EXPECT_EQ(text.find("Position"), std::string::npos);
}

TEST_F(WayPointFileTest, AWayPointSignatureOtherThan142LeadsToARebuild)
{
  const std::string damaged = Golden("signature");
  CWayPointMap map;
  EXPECT_FALSE(ObjectFromBinary(&map, damaged));
  EXPECT_EQ(map.GetWayPointCount(), 0u);

  WriteFile("Levels/Base.way", damaged);
  AddWayPointsPolygon(m_layer, MapBox(100.0f, 100.0f, 200.0f, 200.0f));
  m_layer.SetPartialFileName("Base.qop");
  m_layer.LoadWayPoints();
  CWayPointMap expected;
  expected.Build(&m_layer, 20.0f, 20.0f, 39.8f, 79.6f, 5.0f);
  ASSERT_GT(expected.GetWayPointCount(), 0u);
  ExpectSameGraph(GraphOf(*m_layer.GetRecord().GetPathData()), GraphOf(expected));
  EXPECT_EQ(ReadFile("Levels/Base.way"), ObjectToBinary(&expected));
  EXPECT_FALSE(std::filesystem::exists("Levels/Base.way.tmp"));
}

TEST_F(WayPointFileTest, AGoodFileIsReadNotRebuilt)
{
  WriteFile("Levels/Base.way", Golden("triangle"));
  AddWayPointsPolygon(m_layer, MapBox(100.0f, 100.0f, 200.0f, 200.0f));
  m_layer.SetPartialFileName("Base");
  m_layer.LoadWayPoints();
  EXPECT_EQ(m_layer.GetRecord().GetPathData()->GetWayPointCount(), 3u);
}

// A rebuilt file is written beside the old one and renamed over it: when the
// write fails, the old file is left whole.
TEST_F(WayPointFileTest, AFailedWriteLeavesTheOldFileWhole)
{
  const std::string damaged = Golden("signature");
  WriteFile("Levels/Base.way", damaged);
  std::filesystem::create_directories("Levels/Base.way.tmp/blocked");
  AddWayPointsPolygon(m_layer, MapBox(100.0f, 100.0f, 200.0f, 200.0f));
  m_layer.SetPartialFileName("Base");
  m_layer.LoadWayPoints();
  EXPECT_GT(m_layer.GetRecord().GetPathData()->GetWayPointCount(), 0u);
  EXPECT_EQ(ReadFile("Levels/Base.way"), damaged);
}

// Every truncation and every out-of-range count, index and tag fails the read
// cleanly and leaves the map empty.
TEST_F(WayPointFileTest, DamagedFilesFailCleanly)
{
  const std::string golden = Golden("triangle");
  for (std::size_t length = 0; length < golden.size(); ++length) {
    CWayPointMap map;
    EXPECT_FALSE(ObjectFromBinary(&map, golden.substr(0, length))) << length;
    EXPECT_EQ(map.GetWayPointCount(), 0u) << length;
    EXPECT_EQ(map.GetSegmentCount(), 0u) << length;
  }
  for (const auto& [what, bytes] : DamagedCopies(golden)) {
    SCOPED_TRACE(what);
    CWayPointMap map;
    EXPECT_FALSE(ObjectFromBinary(&map, bytes));
    EXPECT_EQ(map.GetWayPointCount(), 0u);
    EXPECT_TRUE(map.GetQuadTree().IsEmpty());
  }
}

// A ".way" lying in memory is read from its bytes in place, one on disk
// object by object: both read the same maps, reject the same damage and
// leave the file right after the map.
TEST_F(WayPointFileTest, TheInPlaceAndTheStreamedReadsAgree)
{
  CWayPointMap built;
  BuildSample(built);
  const std::string golden = Golden("triangle");
  std::vector<std::pair<std::string, std::string>> cases = DamagedCopies(golden);
  cases.emplace_back("triangle", golden);
  cases.emplace_back("built", ObjectToBinary(&built));
  cases.emplace_back("cut in the segments", golden.substr(0, golden.size() - 6));
  const std::int32_t kAfter = 0x5EA1ED;
  for (auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 4; ++i) {
      bytes.push_back(static_cast<char>((kAfter >> (8 * i)) & 0xFF));
    }
    WriteFile("read.way", bytes);
    CWayPointMap maps[2];
    bool read[2] = {false, false};
    std::int32_t after[2] = {0, 0};
    const std::uint32_t opens[2] = {kOpenRead | kOpenInMemory | kOpenAsIs, kOpenRead | kOpenAsIs};
    for (int way = 0; way < 2; ++way) {
      CTextObjectFile file;
      ASSERT_TRUE(file.Open("read.way", opens[way], true));
      read[way] = ReadObjectBinary(&maps[way], file);
      if (read[way]) {
        EXPECT_TRUE(file.ReadInt32(after[way]));
      }
    }
    EXPECT_EQ(read[0], read[1]);
    ExpectSameGraph(GraphOf(maps[0]), GraphOf(maps[1]));
    EXPECT_EQ(maps[0].GetQuadTree().GetNodeCount(), maps[1].GetQuadTree().GetNodeCount());
    if (read[0]) {
      EXPECT_EQ(after[0], kAfter);
      EXPECT_EQ(after[1], kAfter);
    } else {
      EXPECT_EQ(maps[0].GetWayPointCount(), 0u);
      EXPECT_EQ(maps[0].GetSegmentCount(), 0u);
    }
  }
}

using WayPointFileDeathTest = WayPointFileTest;

// A file inside a stored archive cannot be replaced, whoever runs the game:
// when it cannot be read, the game stops with the fatal box.
TEST_F(WayPointFileDeathTest, AnUnreadableFileInAnArchiveIsFatal)
{
  WriteFile("src/Base.way", Golden("signature"));
  std::filesystem::create_directories("Data");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data/Levels.zip Base.way"));
  std::filesystem::remove("src/Base.way");
  MountArchives("Data", true, false);
  ASSERT_TRUE(AreArchivesMounted());
  ASSERT_TRUE(FileExists("Levels/Base.way", kOpenRead));
  EXPECT_EXIT(
      {
        m_layer.SetPartialFileName("Base");
        m_layer.LoadWayPoints();
      },
      testing::ExitedWithCode(255),
      "\\[Fatal Error loading way points\\] Levels/Base.way is out of date or unreadable");
}
} // namespace
