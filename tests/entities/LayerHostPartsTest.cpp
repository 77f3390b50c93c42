// A layer's host-owned parts killed beside an entity kind of a later folder:
// only the static scenery of the exact base class stays.

#include "kit/kernel/LayerTestPart.h"

#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "graphics/Frame.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
constexpr std::uint32_t kLiveHostPart = LayerPartActive | LayerPartVisible;

TEST(LayerHostParts, KillingTheHostsPartsKeepsTheStaticScenery)
{
  CFrame backBuffer;
  backBuffer.Create(640, 480, 16);
  CLayer layer(&backBuffer);
  auto* rock = new CEntityBase();
  rock->SetName("rock");
  rock->SetFlags(kLiveHostPart);
  ASSERT_TRUE(layer.AddPart(rock));
  auto* guard = new CLayerTestPart("guard", 100, 100, 5, 5);
  guard->SetFlagWord(kLiveHostPart);
  ASSERT_TRUE(layer.AddPart(guard));
  auto* door = new CEntityAnimated(); // an entity, but not of the exact static class
  door->SetName("door");
  door->SetFlags(kLiveHostPart);
  ASSERT_TRUE(layer.AddPart(door));
  layer.KillHostOwnedParts();
  CObjectPointerList all;
  layer.QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  ASSERT_EQ(all.GetCount(), 1u);
  EXPECT_EQ(all.GetPartAs<CLayerPart>(0), rock);
}
} // namespace
