// The quellor backgrounds of the team selection: their defaults, the list
// that missions choose from, and the file a missing background gets.

#include "missions/QuellorBackground.h"
#include "kit/core/FileTestSupport.h"

#include "core/IndexedResourceTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Writes small background definition files, has the shared background table turn them into
// objects, and checks the values those objects report. One test covers files that leave properties
// out and an index past the end, the other an entry whose file does not exist. The table is global
// and outlives each test, so the fixture empties it before the base class tears down.
class QuellorBackgroundTest : public CFileTest
{
protected:
  void TearDown() override
  {
    GetQuellorBackgroundTable().DeleteObjects();
    GetQuellorBackgroundTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }
};

TEST_F(QuellorBackgroundTest, ABackgroundWithoutPlacesHasSixAtTheOrigin)
{
  // Bridge leaves out Position and Hangar leaves out the effect, so each file shows one default:
  // six places at 0,0 and the effect on.
  WriteFile("Quellor Backgrounds/Bridge.txt", "CQuellorBackground\r\n{\r\n\tShow Quellor Effect=0\r\n}\r\n");
  WriteFile("Quellor Backgrounds/Hangar.txt",
            "CQuellorBackground\r\n{\r\n\tPosition=Array\r\n\t{\r\n\t\tItem Count=2\r\n"
            "\t\tPosition=10,20\r\n\t\tPosition=30,40\r\n\t}\r\n}\r\n");
  CDefinitionTable& table = GetQuellorBackgroundTable();
  table.Fill();
  ASSERT_EQ(table.GetEntryCount(), 2);
  struct SCase {
    int entry;
    std::vector<SIntPair> places;
    bool effect;
  };
  // Entry 7 of 2 must match Bridge, whose effect is off; a background with plain defaults would
  // have it on.
  const SCase cases[] = {
      {0, std::vector<SIntPair>(6, SIntPair{0, 0}), false},
      {1, {SIntPair{10, 20}, SIntPair{30, 40}}, true},
      // An index beyond the list gives the first background.
      {7, std::vector<SIntPair>(6, SIntPair{0, 0}), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.entry);
    auto* background = dynamic_cast<CQuellorBackground*>(table.GetEntry(c.entry));
    ASSERT_NE(background, nullptr);
    // The loop below indexes the expected places by the background's own count, so a mismatch has
    // to stop the test here.
    ASSERT_EQ(background->GetPlaceCount(), c.places.size());
    for (std::uint32_t i = 0; i < background->GetPlaceCount(); ++i) {
      EXPECT_EQ(background->GetPlace(i).x, c.places[i].x);
      EXPECT_EQ(background->GetPlace(i).y, c.places[i].y);
    }
    EXPECT_EQ(background->ShowsQuellorEffect(), c.effect);
    EXPECT_EQ(background->GetStartMissionSound(), 0) << "entry 0 plays nothing";
  }
}

TEST_F(QuellorBackgroundTest, AMissingFileIsWrittenWithTheDefaults)
{
  // Only the folder is made; asking for entry 0 must create both the object and Lost.txt.
  std::filesystem::create_directories("Quellor Backgrounds");
  const char* names[] = {"Lost"};
  GetQuellorBackgroundTable().SetEntries(names, 1);
  auto* background = dynamic_cast<CQuellorBackground*>(GetQuellorBackgroundTable().GetEntry(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetPlaceCount(), 6u);
  ASSERT_TRUE(std::filesystem::exists("Quellor Backgrounds/Lost.txt"));
  // The written file reads back as the same background.
  GetQuellorBackgroundTable().DeleteObjects();
  // The objects were dropped just before, so the next GetEntry has to read Lost.txt, and the
  // earlier background pointer must not be used again.
  GetQuellorBackgroundTable().SetEntries(names, 1);
  auto* reread = dynamic_cast<CQuellorBackground*>(GetQuellorBackgroundTable().GetEntry(0));
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->GetPlaceCount(), 6u);
  EXPECT_TRUE(reread->ShowsQuellorEffect());
}
} // namespace
