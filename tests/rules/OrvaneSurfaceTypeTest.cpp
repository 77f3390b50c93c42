// How far footsteps carry on a surface: the game's surface types say it;
// anything else is an ordinary 100 pixels.

#include "rules/orvane/OrvaneSurfaceType.h"

#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class OrvaneSurfaceTypeTest : public CFileTest
{
protected:
  void TearDown() override
  {
    GetSurfaceTypeTable().DeleteObjects();
    CFileTest::TearDown();
  }
};

TEST_F(OrvaneSurfaceTypeTest, MaxDistanceComesFromTheGamesSurfaceTypesOnly)
{
  WriteFile("Surface Types/Carpet.STY", "COrvaneSurfaceType\r\n{\r\n\tMax Distance=40\r\n}\r\n");
  WriteFile("Surface Types/Generic.STY", "CSurfaceType\r\n{\r\n}\r\n");
  WriteFile("Surface Types/Grass.STY", "COrvaneSurfaceType\r\n{\r\n}\r\n");
  // A file of a class that is no surface type leaves its entry empty.
  WriteFile("Surface Types/Stone.STY", "CDamageTypeDefinition\r\n{\r\n}\r\n");
  const char* names[] = {"Carpet", "Generic", "Grass", "Stone"};
  GetSurfaceTypeTable().SetEntries(names, 4);

  struct SCase {
    int surface;
    float distance;
  };
  const SCase cases[] = {{0, 40.0f}, {1, 100.0f}, {2, 100.0f}, {3, 100.0f}, {4, 100.0f}, {-1, 100.0f}};
  for (const SCase& c : cases) {
    EXPECT_EQ(GetSurfaceTypeMaxDistance(c.surface), c.distance) << c.surface;
  }
  EXPECT_EQ(GetSurfaceTypeTable().GetEntry(3), nullptr);
}

TEST_F(OrvaneSurfaceTypeTest, AnEmptyTableIsOrdinaryEverywhere)
{
  EXPECT_EQ(GetSurfaceTypeMaxDistance(0), 100.0f);
}
} // namespace
