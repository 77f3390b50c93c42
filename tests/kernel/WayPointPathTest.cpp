// A path's point list is lent by the layer's cache: reused once given back,
// taken over by CopyFrom, given back when the path goes, and forgotten by
// the path when the cache goes first. The map refuses to remove any way
// point but the last.
#include "kernel/map/WayPointPath.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointMap.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(WayPointPathTest, ListsAreLentOneAtATimeAndReused)
{
  CPathPointListListCache cache;
  CWayPointPath first;
  CWayPointPath second;
  CPointList* a = &cache.AttachList(first);
  a->AddPoint({1, 2});
  CPointList* b = &cache.AttachList(second);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->IsAvailable());
  // A new query gives the old list back and takes the first free one.
  EXPECT_EQ(&cache.AttachList(first), a);
  EXPECT_EQ(a->GetCount(), 0u);
  first.SetEndpoints({0, 0}, {30, 40});
  EXPECT_FALSE(first.HasPath());
  EXPECT_TRUE(a->IsAvailable());
  EXPECT_EQ(first.GetLength(), 50.0f);
  EXPECT_EQ(first.GetPosToMoveIndex(), 1u);
  EXPECT_EQ(cache.GetCount(), 2u);
}

// The first list given back is lent first, whatever order they came back
// in; a new list only when none is available.
TEST(WayPointPathTest, ListsGivenBackAreLentAgainFirstToLast)
{
  CPathPointListListCache cache;
  CWayPointPath paths[4];
  CPointList* lists[4];
  for (int i = 0; i < 4; ++i) {
    lists[i] = &cache.AttachList(paths[i]);
  }
  paths[2].SetEndpoints({0, 0}, {1, 1});
  paths[0].SetEndpoints({0, 0}, {1, 1});
  CWayPointPath later[3];
  EXPECT_EQ(&cache.AttachList(later[0]), lists[0]);
  EXPECT_EQ(&cache.AttachList(later[1]), lists[2]);
  CPointList* added = &cache.AttachList(later[2]);
  EXPECT_EQ(cache.GetCount(), 5u);
  EXPECT_EQ(cache.GetList(4), added);
  // Given back by a path released as it goes.
  later[1].ReleaseList();
  EXPECT_EQ(&cache.AttachList(paths[0]), lists[2]);
}

// A copied (as loaded) cache lends its available lists, and learns of the
// lists given back after the copy.
TEST(WayPointPathTest, ACopiedCacheLendsTheListsGivenBack)
{
  CPathPointListListCache cache;
  CWayPointPath paths[3];
  for (CWayPointPath& path : paths) {
    cache.AttachList(path);
  }
  paths[1].ReleaseList();
  CPathPointListListCache copy;
  copy.CopyPropertiesFrom(cache);
  ASSERT_EQ(copy.GetCount(), 3u);
  CWayPointPath first;
  EXPECT_EQ(&copy.AttachList(first), copy.GetList(1));
  CWayPointPath second;
  CPointList* added = &copy.AttachList(second);
  EXPECT_EQ(copy.GetCount(), 4u);
  EXPECT_EQ(added, copy.GetList(3));
  copy.GetList(0)->SetAvailable(true);
  CWayPointPath third;
  EXPECT_EQ(&copy.AttachList(third), copy.GetList(0));
}

TEST(WayPointPathTest, CopyFromTakesTheOtherPathsList)
{
  CPathPointListListCache cache;
  CWayPointPath from;
  from.SetEndpointsFromFloats({0.5f, 1.5f}, {2.5f, -0.5f});
  EXPECT_EQ(from.GetStartPoint().x, 0);
  EXPECT_EQ(from.GetStartPoint().y, 2);
  EXPECT_EQ(from.GetEndPoint().x, 2);
  EXPECT_EQ(from.GetEndPoint().y, 0);
  CPointList* list = &cache.AttachList(from);
  CWayPointPath to;
  to.CopyFrom(from);
  EXPECT_FALSE(from.HasPath());
  EXPECT_EQ(to.GetList(), list);
  EXPECT_EQ(to.GetEndPoint().x, 2);
}

TEST(WayPointPathTest, APathGoingGivesItsListBack)
{
  CPathPointListListCache cache;
  CPointList* list = nullptr;
  {
    CWayPointPath path;
    list = &cache.AttachList(path);
  }
  EXPECT_TRUE(list->IsAvailable());
}

TEST(WayPointPathTest, ACacheGoingFirstLeavesThePathWithoutAList)
{
  CWayPointPath path;
  {
    auto cache = std::make_unique<CPathPointListListCache>();
    cache->AttachList(path);
    EXPECT_TRUE(path.HasPath());
  }
  EXPECT_FALSE(path.HasPath());
}

TEST(WayPointPathTest, OnlyTheLastWayPointCanBeRemoved)
{
  CWayPointMap map;
  map.SetMaxDistToConnect(29);
  map.AddWayPoint({0, 0});
  map.AddWayPoint({20, 0});
  EXPECT_FALSE(map.RemoveWayPointAt({0, 0}));
  EXPECT_EQ(map.GetWayPointCount(), 2u);
  EXPECT_FALSE(map.RemoveWayPointAt({50, 50}));
  EXPECT_TRUE(map.RemoveWayPointAt({20, 1}));
  EXPECT_EQ(map.GetWayPointCount(), 1u);
  EXPECT_TRUE(map.GetWayPoint(0).GetSegments().empty());
  EXPECT_EQ(map.FindWayPointAt({20, 0}), CWayPointMap::kNotFound);
}

// The cache and its lent lists are saved with the layer; a loaded path holds
// its list again.
TEST(WayPointPathTest, TheCacheKeepsItsListsInTheTextForm)
{
  CPathPointListListCache cache;
  CWayPointPath path;
  cache.AttachList(path).AddPoint({7, 8});
  const std::string text = ObjectToText(&cache);
  CPathPointListListCache read;
  ObjectFromText(&read, text);
  ASSERT_EQ(read.GetCount(), 1u);
  EXPECT_FALSE(read.GetList(0)->IsAvailable());
  ASSERT_EQ(read.GetList(0)->GetCount(), 1u);
  EXPECT_EQ(read.GetList(0)->GetPoint(0).y, 8);
}
} // namespace
