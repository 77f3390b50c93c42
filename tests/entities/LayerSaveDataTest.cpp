/*
 * Exercises a layer's saved record: reading and writing it as text and binary, updating its parts
 * through views and monitors, reporting flag changes, and replacing entities by their model's
 * default class. The main fixture puts test parts on one layer, runs a record call and then counts
 * the strings that the parts left in the shared CGridTestPart::Events() list. That list outlives
 * any layer, so it is cleared before each count that must start from zero. Loading tests build
 * small records by hand or save one layer and read it into a second, calling AfterLoad before they
 * look at what monitors watch.
 */
#include "kit/kernel/LayerTestPart.h"

#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/TeamInfo.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible;

// Nothing is added between or after the given lines, so each one must bring its own leading tab
// and its closing CRLF.
std::string Record(const std::string& lines)
{
  return "CLayerSaveData\r\n{\r\n" + lines + "}\r\n";
}

// Compares whole strings, so a count for one name is not raised by a longer name that begins the
// same way.
int CountOf(const std::vector<std::string>& events, const std::string& event)
{
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

class LayerSaveDataTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The list is static and still holds the events of the test that ran before; left in place,
    // they would be counted here.
    CGridTestPart::Events().clear();
    m_layer.GetRecord().SetSize(2048, 2048);
  }

  // The flag word is set before AddPart, so the part is already in its final state when it joins
  // the layer. A failed add is checked with EXPECT_TRUE because the ASSERT macros cannot be used
  // in a function that returns a value.
  CLayerTestPart* Place(const char* name, float x, float y, std::uint32_t flags = kLive)
  {
    auto* part = new CLayerTestPart(name, x, y, 10, 10);
    part->SetFlagWord(flags);
    EXPECT_TRUE(m_layer.AddPart(part));
    return part;
  }

  // Counts over the shared event list, not over m_layer, so it also serves tests that update a
  // layer of their own.
  int Updates(const char* name) const { return CountOf(CGridTestPart::Events(), std::string("update ") + name); }

  CLayerSaveData& Data() { return m_layer.GetRecord(); }

  CLayer m_layer;
};

TEST_F(LayerSaveDataTest, AMapWithoutSizeLinesIsReadAtTheDefaultSize)
{
  CLayer layer;
  // The part sits at X=4000, inside the default width of 4097, and the grid block arrives without
  // any size line before it. The grid must therefore be usable at the default size by the time its
  // parts are read.
  ObjectFromText(&layer.GetRecord(), Record("\tTree List=CSortList2D\r\n\t{\r\n\t\tLevel Part=CLayerTestPart\r\n"
                                            "\t\t{\r\n\t\t\tX=4000\r\n\t\t}\r\n\t}\r\n"));
  EXPECT_EQ(layer.GetRecord().GetWidth(), 4097u);
  EXPECT_EQ(layer.GetRecord().GetHeight(), 4097u);
  CObjectPointerList all;
  layer.GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(all.GetCount(), 1u);
  // A part created by the reader must be tied to the layer that owns the record, just like one
  // added through AddPart.
  EXPECT_EQ(all.GetPartAs<CLayerPart>(0)->GetLayer(), &layer);
  EXPECT_EQ(layer.GetRecord().GetReadError(), nullptr);
}

TEST_F(LayerSaveDataTest, AnOldDefaultSpawnPointBecomesOneTeamEntryAndOtherKeysAreSkipped)
{
  CLayer layer;
  // The real Width line stands behind the unknown block, so 640 is reached only if the reader
  // finds the block's closing brace and carries on from there.
  ObjectFromText(&layer.GetRecord(), Record("\tDefault Spawn Point=North Gate\r\n"
                                            "\tNo Such Key=CSortList2D\r\n\t{\r\n\t\tWidth=9\r\n\t}\r\n"
                                            "\tWidth=640\r\n"));
  ASSERT_EQ(layer.GetRecord().GetTeamCount(), 1u);
  EXPECT_STREQ(layer.GetRecord().GetTeam(0)->GetSpawnPointName(), "North Gate");
  EXPECT_EQ(layer.GetRecord().GetTeam(0)->GetModelType(), 0);
  EXPECT_EQ(layer.GetRecord().GetWidth(), 640u); // the skipped block's Width was not taken
}

// Notes every key it is offered and claims just "Mission Goal". It reads nothing from the file
// object, so the body of a refused block is still unread when the record has to skip it.
class CMapKeyGame : public CLayerGame
{
public:
  bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile&) override
  {
    m_offered.push_back(std::string(key) + "=" + value);
    m_layer = layer;
    return std::string(key) == "Mission Goal";
  }
  std::vector<std::string> m_offered;
  CLayer* m_layer = nullptr;
};

TEST_F(LayerSaveDataTest, UnknownKeysGoToTheGameFirstAndAreSkippedOtherwise)
{
  // The game is not passed to the record; it only has to exist before the read for its override to
  // be called.
  CMapKeyGame game;
  CLayer layer;
  ObjectFromText(&layer.GetRecord(), Record("\tMission Goal=Hold the bridge\r\n"
                                            "\tOld Block=CSortList2D\r\n\t{\r\n\t\tHeight=9\r\n\t}\r\n"
                                            "\tHeight=700\r\n"));
  // For a block the offered value is the class name after the equals sign. Height is missing from
  // the list on both levels: the record's own key is handled without asking the game, and the
  // lines inside a refused block are not offered.
  EXPECT_EQ(game.m_offered, (std::vector<std::string>{"Mission Goal=Hold the bridge", "Old Block=CSortList2D"}));
  EXPECT_EQ(game.m_layer, &layer);
  EXPECT_EQ(layer.GetRecord().GetHeight(), 700u);

  // A record on no layer offers nothing to the game.
  game.m_offered.clear();
  CLayerSaveData loose;
  ObjectFromText(&loose, Record("\tMission Goal=Hold the bridge\r\n"));
  EXPECT_TRUE(game.m_offered.empty());
}

TEST_F(LayerSaveDataTest, TextAndBinaryFormsRoundTripWithPartsAndMonitors)
{
  Place("guard", 100, 100);
  CLayerTestPart* tower = Place("tower", 900, 900);
  Data().AddUpdateMonitor(tower, 64, 32);
  const std::string text = ObjectToText(&Data(), true);
  EXPECT_NE(text.find("\tTree List=CSortList2D\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tPlasma Ground=CPlasmaTileMap\r\n"), std::string::npos);
  // Monitors are written ahead of the grid, so a reader meets a monitor before the part it
  // watches.
  EXPECT_LT(text.find("\tMonitor="), text.find("\tTree List="));

  CLayer textCopy;
  ObjectFromText(&textCopy.GetRecord(), text, true);
  textCopy.AfterLoad();
  // Writing the copy again and comparing the full text catches any property lost or altered on the
  // way, without naming each one here.
  EXPECT_EQ(ObjectToText(&textCopy.GetRecord(), true), text);
  ASSERT_EQ(textCopy.GetRecord().GetMonitors().GetCount(), 1u);
  EXPECT_STREQ(textCopy.GetRecord().GetMonitors().GetAt(0)->GetPart()->GetName(), "tower");

  const std::string bytes = ObjectToBinary(&Data(), true);
  CLayer binaryCopy;
  ASSERT_TRUE(ObjectFromBinary(&binaryCopy.GetRecord(), bytes, true));
  binaryCopy.AfterLoad();
  EXPECT_EQ(ObjectToBinary(&binaryCopy.GetRecord(), true), bytes);
  // Ties the two forms together: what was read from binary must also give the same text as the
  // source layer.
  EXPECT_EQ(ObjectToText(&binaryCopy.GetRecord(), true), text);
}

TEST(LayerSaveDataDamageTest, DamagedRecordsFailWithAClearError)
{
  CLayer source;
  source.GetRecord().SetSize(640, 480);
  const std::string bytes = ObjectToBinary(&source.GetRecord());
  // A case fills either text or binary and leaves the other empty; the loop picks the reader by
  // whether text is filled.
  struct SCase {
    const char* name;
    std::string text;
    std::string binary;
  };
  // The width of 40000 is over the limit of 32767, and a height of 0 is below the smallest usable
  // size. The binary cases cut a good record by its length, once to half and once by its last 8
  // bytes.
  const SCase cases[] = {
      {"width above 32767", Record("\tWidth=40000\r\n\tTree List=CSortList2D\r\n\t{\r\n\t}\r\n"), ""},
      {"height 0", Record("\tHeight=0\r\n\tPlasma Ground=CPlasmaTileMap\r\n\t{\r\n\t}\r\n"), ""},
      {"binary cut in the grid", "", bytes.substr(0, bytes.size() / 2)},
      {"binary cut before the terrain", "", bytes.substr(0, bytes.size() - 8)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLayer layer;
    if (!c.text.empty()) {
      ObjectFromText(&layer.GetRecord(), c.text);
    } else {
      EXPECT_FALSE(ObjectFromBinary(&layer.GetRecord(), c.binary));
    }
    // Both readers must leave an error on the record. For text this is the sole check, as the
    // result of the read is not looked at.
    EXPECT_NE(layer.GetRecord().GetReadError(), nullptr);
  }
}

// A map saved to disk keeps what its monitors watch: the monitors name their
// parts by reference, which the file's reference list resolves on reading.
class LayerMapFile : public CFileTest
{
};

TEST_F(LayerMapFile, ASavedMapKeepsItsMonitorsParts)
{
  CLayer layer;
  layer.GetRecord().SetSize(2048, 2048);
  auto* tower = new CLayerTestPart("tower", 900, 900, 10, 10);
  tower->SetFlagWord(kLive);
  ASSERT_TRUE(layer.AddPart(tower));
  layer.GetRecord().AddUpdateMonitor(tower, 64, 32);
  ASSERT_TRUE(layer.WriteTextFile("Saved.qop"));

  CLayer copy;
  CTextObjectFile file;
  ASSERT_TRUE(file.Open("Saved.qop", kOpenRead, false));
  ASSERT_TRUE(copy.LoadFromText(file));
  file.Close();
  // Runs after the file is closed, so this step has to work from what was already read.
  copy.AfterLoad();
  ASSERT_EQ(copy.GetRecord().GetMonitors().GetCount(), 1u);
  const CLayerPart* watched = copy.GetRecord().GetMonitors().GetAt(0)->GetPart();
  // An unresolved reference would leave the monitor without a part, so this stops the test before
  // the name is read through a null pointer.
  ASSERT_NE(watched, nullptr);
  EXPECT_STREQ(watched->GetName(), "tower");
}

// The shared part at 500,500 is inside both views, which overlap from 450 to 700, and also inside
// the watcher's area, which spans 420 to 620 around 520. Three hits must still give one update per
// frame.
TEST_F(LayerSaveDataTest, APartInTwoViewsAndAMonitorAreaIsUpdatedOnce)
{
  Place("shared", 500, 500);
  CLayerTestPart* watcher = Place("watcher", 520, 520);
  Data().AddUpdateMonitor(watcher, 100, 100);
  Place("far", 1800, 1800);
  const std::vector<CRect> views = {CRect(400, 400, 700, 700), CRect(450, 450, 800, 800)};
  Data().UpdateParts(views, 0.1f);
  EXPECT_EQ(Updates("shared"), 1);
  EXPECT_EQ(Updates("watcher"), 1);
  EXPECT_EQ(Updates("far"), 0); // far from every view: it sleeps
}

TEST_F(LayerSaveDataTest, MonitorsWithAZeroHalfSizeKeepOnlyTheirOwnPartUpdated)
{
  struct SCase {
    std::uint32_t halfWidth, halfHeight;
    int neighbourUpdates;
  };
  // The neighbour stands 10 units from the monitored part at 1500, so a half size of 50 reaches it
  // (1450 to 1550). If either half size is 0 there is no area at all, and even 10 on the other
  // axis brings in nothing.
  for (const SCase& c : {SCase{0, 0, 0}, SCase{0, 10, 0}, SCase{10, 0, 0}, SCase{50, 50, 1}}) {
    SCOPED_TRACE(std::to_string(c.halfWidth) + " x " + std::to_string(c.halfHeight));
    CLayer layer;
    layer.GetRecord().SetSize(2048, 2048);
    // Each case adds to the same event list, so without this the second case would see two updates
    // of "monitored".
    CGridTestPart::Events().clear();
    auto* monitored = new CLayerTestPart("monitored", 1500, 1500, 10, 10);
    auto* neighbour = new CLayerTestPart("neighbour", 1510, 1510, 10, 10);
    monitored->SetFlagWord(kLive);
    neighbour->SetFlagWord(kLive);
    ASSERT_TRUE(layer.AddPart(monitored));
    ASSERT_TRUE(layer.AddPart(neighbour));
    EXPECT_EQ(layer.GetRecord().AddUpdateMonitor(monitored, c.halfWidth, c.halfHeight), 0);
    // Adding the same part again returns its index and keeps the first sizes. If 99 x 99 replaced
    // them, the neighbour would be updated in the zero cases too.
    EXPECT_EQ(layer.GetRecord().AddUpdateMonitor(monitored, 99, 99), 0); // the existing entry
    // With no views, the monitors alone decide what is updated.
    layer.GetRecord().UpdateParts({}, 0.1f);
    EXPECT_EQ(Updates("monitored"), 1);
    EXPECT_EQ(Updates("neighbour"), c.neighbourUpdates);
  }
}

TEST_F(LayerSaveDataTest, ADeletedMonitoredPartLeavesTheMonitorList)
{
  CLayerTestPart* watcher = Place("watcher", 100, 100);
  Data().AddAlwaysUpdated(watcher);
  Data().AddAlwaysUpdated(Place("other", 300, 300));
  // The layer must drop the monitor entry along with the part, or the UpdateParts call below would
  // work on a deleted object. The entry for "other" then moves from index 1 to 0.
  m_layer.RemoveAndDeletePart(watcher);
  ASSERT_EQ(Data().GetMonitors().GetCount(), 1u);
  EXPECT_STREQ(Data().GetMonitors().GetAt(0)->GetPart()->GetName(), "other");
  Data().UpdateParts({}, 0.1f);
  EXPECT_EQ(Updates("other"), 1);
}

// Starting does not depend on being in view: no views or monitors are given, yet "sentry" is
// activated on the first update and not again on the second. "asleep" lacks the active bit and is
// left alone.
TEST_F(LayerSaveDataTest, PartsAreStartedOnceAndASavedBeginFlagStartsNothing)
{
  Place("sentry", 100, 100);
  Place("asleep", 150, 150, LayerPartVisible);
  Data().UpdateParts({}, 0.1f);
  Data().UpdateParts({}, 0.1f);
  EXPECT_EQ(CountOf(CGridTestPart::Events(), "activate sentry"), 1);
  EXPECT_EQ(CountOf(CGridTestPart::Events(), "activate asleep"), 0);

  const std::string saved = ObjectToText(&Data());
  EXPECT_NE(saved.find("Has Begin Been Called=1"), std::string::npos);
  CLayer loaded;
  // Drops the first layer's "activate sentry", which would otherwise be counted against the loaded
  // one.
  CGridTestPart::Events().clear();
  ObjectFromText(&loaded.GetRecord(), saved);
  // The flag came in as 1 from the saved text, so this first update of the loaded record counts as
  // a later one and starts nothing.
  loaded.GetRecord().UpdateParts({}, 0.1f);
  EXPECT_EQ(CountOf(CGridTestPart::Events(), "activate sentry"), 0);
}

// Holds a copy of the name rather than the part, so a report can still be read after its part is
// gone.
struct SReport {
  std::string name;
  EFlagReport report;
};

class FlagReportTest : public LayerSaveDataTest
{
protected:
  void SetUp() override
  {
    LayerSaveDataTest::SetUp();
    CLayerSaveData::SetFlagReportHookForTesting([this](CLayerPart* part, EFlagReport report) {
      m_reports.push_back({part->GetName(), report});
    });
    // The setting belongs to the class and not to one record, so it is turned on before each test;
    // the single player test turns it off.
    CLayerSaveData::SetNetworkGame(true);
  }

  std::vector<SReport> m_reports;
};

TEST_F(FlagReportTest, SinglePlayerSendsNothing)
{
  CLayerSaveData::SetNetworkGame(false);
  CLayerTestPart* part = Place("crate", 100, 100);
  // The same change is reported in a network game, as the "becomes stationary" case below shows.
  part->SetFlags(LayerPartStationary);
  EXPECT_TRUE(m_reports.empty());
}

TEST_F(FlagReportTest, StaticMapClassesReportTheirWholeFlagWord)
{
  auto* scenery = new CEntityBase();
  scenery->SetName("rock");
  ASSERT_TRUE(m_layer.AddPart(scenery));
  scenery->SetFlags(LayerPartTriesToCollide);
  auto* unnamed = new CEntityBase();
  ASSERT_TRUE(m_layer.AddPart(unnamed));
  unnamed->SetFlags(LayerPartStationary);
  // One report in total: adding the parts sent none, and the unnamed entity sent none, not even
  // for becoming stationary.
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].name, "rock");
  EXPECT_EQ(m_reports[0].report, FlagReportPartFlags);
}

TEST_F(FlagReportTest, AnEntitySubclassIsNoStaticClassAndTriesToCollideSendsNothing)
{
  auto* door = new CEntityAnimated();
  door->SetName("door");
  ASSERT_TRUE(m_layer.AddPart(door));
  door->SetFlags(LayerPartTriesToCollide);
  door->ClearFlags(LayerPartTriesToCollide);
  EXPECT_TRUE(m_reports.empty());
}

TEST_F(FlagReportTest, OtherPartsReportTerrainOnlyForStationaryChangesUnderTheMask)
{
  struct SCase {
    const char* name;
    std::uint32_t before;
    std::uint32_t set;
    std::uint32_t clear;
    bool reported;
  };
  // Each row makes one change, with SetFlags if set is not 0 and with ClearFlags otherwise.
  // Clearing the visible bit is reported from a stationary state but not from a moving one, and
  // setting a bit that is already set changes nothing and is not reported.
  const SCase cases[] = {
      {"becomes stationary", kLive, LayerPartStationary, 0, true},
      {"stops being stationary", kLive | LayerPartStationary, 0, LayerPartStationary, true},
      {"marked for deletion", kLive, LayerPartMarkedForDeletion, 0, true},
      {"hidden while stationary", kLive | LayerPartStationary, 0, LayerPartVisible, true},
      {"hidden while moving", kLive, 0, LayerPartVisible, false},
      {"tries to collide", kLive | LayerPartStationary, LayerPartTriesToCollide, 0, false},
      {"stationary set again", kLive | LayerPartStationary, LayerPartStationary, 0, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_reports.clear();
    CLayerTestPart* part = Place(c.name, 100, 100, c.before);
    // Drops whatever placing the part may have reported, so the count below covers the one change
    // under test.
    m_reports.clear();
    if (c.set != 0) {
      part->SetFlags(c.set);
    } else {
      part->ClearFlags(c.clear);
    }
    ASSERT_EQ(m_reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(m_reports[0].report, FlagReportTerrainRect);
    }
  }
}

TEST_F(FlagReportTest, APartOnNoLayerReportsNothing)
{
  CLayerTestPart loose("loose", 1, 1, 1, 1);
  loose.SetFlags(LayerPartStationary);
  EXPECT_TRUE(m_reports.empty());
}
// Models 1 "Plain" (no default entity) and 2 "Walker" (default entity
// CEntityAnimated) as cache files in a fresh folder.
class EntityUpgradeTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CModel plain;
    ModelTest::BuildModel(plain);
    ASSERT_TRUE(WriteCacheFile(&plain, "Cache/Models/Plain.mdl16"));
    CModel walker;
    ModelTest::BuildModel(walker);
    // Must come before the cache file is written, since the class name is found later through that
    // file.
    walker.SetPropertyFromText("Default Entity", "CEntityAnimated", nullptr);
    ASSERT_TRUE(WriteCacheFile(&walker, "Cache/Models/Walker.mdl16"));
    ModelTest::SetModelTable({"Plain", "Walker"});
    m_layer.GetRecord().SetSize(1024, 1024);
  }

  // The class T is the point of interest, as the upgrade compares it with the model's default
  // entity. Everything is set before AddPart, so the entity joins the layer complete.
  template <class T> T* Place(const char* name, int model, float x, float y)
  {
    auto* entity = new T();
    entity->SetName(name);
    entity->SetPosition(x, y);
    entity->SetFlags(kLive);
    entity->SetModel(model);
    EXPECT_TRUE(m_layer.AddPart(entity));
    return entity;
  }

  // Returns the first part with exactly this name, or null. Upgraded entities must be looked up
  // again this way, because an object cannot change its class: the upgrade puts a new object in
  // place of the old one.
  CLayerPart* Find(const char* name)
  {
    CObjectPointerList all;
    m_layer.QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      if (std::string(all.GetPartAs<CLayerPart>(i)->GetName()) == name) {
        return all.GetPartAs<CLayerPart>(i);
      }
    }
    return nullptr;
  }

  int PartCount()
  {
    CObjectPointerList all;
    m_layer.QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    return static_cast<int>(all.GetCount());
  }

  CLayer m_layer;
};

TEST_F(EntityUpgradeTest, EntitiesBecomeTheirModelsDefaultClassAndKeepTheirProperties)
{
  Place<CEntityBase>("crate", 2, 300, 200);
  Place<CEntityBase>("second crate", 2, 500, 600);
  CEntityBase* rock = Place<CEntityBase>("rock", 1, 100, 100);
  CEntityAnimated* walker = Place<CEntityAnimated>("walker", 2, 700, 700);
  auto* marker = new CLayerTestPart("marker", 50, 50, 10, 10);
  ASSERT_TRUE(m_layer.AddPart(marker));

  m_layer.GetRecord().UpgradeEntitiesToModelClass();

  // Two crates, rock, walker and marker: the upgrade must replace the crates, neither adding the
  // new objects beside the old nor losing any.
  EXPECT_EQ(PartCount(), 5);
  for (const char* name : {"crate", "second crate"}) {
    SCOPED_TRACE(name);
    auto* upgraded = dynamic_cast<CEntityAnimated*>(Find(name));
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->GetModelIndex(), 2);
    EXPECT_EQ(upgraded->GetLayer(), &m_layer);
    EXPECT_EQ(upgraded->GetFlags() & kLive, kLive);
  }
  EXPECT_EQ(Find("crate")->GetX(), 300.0f);
  EXPECT_EQ(Find("crate")->GetY(), 200.0f);
  // Comparing addresses shows that the part was left untouched and not swapped for an equal copy.
  EXPECT_EQ(Find("rock"), rock) << "a model without a default entity keeps its class";
  EXPECT_EQ(Find("walker"), walker) << "already of the default class";
  EXPECT_EQ(Find("marker"), marker) << "not an entity";
}

TEST_F(EntityUpgradeTest, ASavedGameLoadedInBinaryIsUpgraded)
{
  Place<CEntityBase>("crate", 2, 300, 200);
  const std::string bytes = ObjectToBinary(&m_layer.GetRecord());
  CLayer loaded;
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), kOpenRead, true);
  // No upgrade is asked for here. The bytes hold a plain CEntityBase, so the load itself has to do
  // the replacing.
  ASSERT_TRUE(loaded.LoadFromBinary(file));
  CObjectPointerList all;
  loaded.QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(all.GetCount(), 1u);
  EXPECT_NE(dynamic_cast<CEntityAnimated*>(all.GetPartAs<CLayerPart>(0)), nullptr);
}
} // namespace
