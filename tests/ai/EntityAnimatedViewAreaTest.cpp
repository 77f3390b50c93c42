// The view area: its wire format and who receives it, its bounds, how it
// follows the part it watches and when it hides, and the picture of a cone
// cut by two walls, drawn under the parts.

#include "kit/TestPaths.h"
#include "kit/entities/ViewConeTestSupport.h"

#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "entities/ViewAreaDrawItem.h"
#include "graphics/Color.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/SortedPartList.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

// A state-machine AI that sees as far and as wide as it is told.
class CViewAreaTestAI : public CSkeletonBaseAI
{
  DECLARE_PERSISTENT(CViewAreaTestAI)
public:
  // The part argument is ignored. Both outputs are written on each call, so until SetViewCone runs
  // the answer is a cone of zero distance and zero angle, not whatever the caller's variables
  // held.
  void GetVisionCone(CLayerPart*, float& distance, float& angle) override
  {
    distance = m_viewDistance;
    angle = m_viewAngle;
  }
  void SetViewCone(float distance, float angle)
  {
    m_viewDistance = distance;
    m_viewAngle = angle;
  }

private:
  float m_viewDistance = 0.0f;
  float m_viewAngle = 0.0f;
};

// The property list below stays empty, so the two cone values are plain fields that the property
// system does not know about. A test has to set them through SetViewCone.
IMPLEMENT_PERSISTENT(CViewAreaTestAI, 1.0f, CSkeletonBaseAI)
void CViewAreaTestAI::DeclareProperties(CPropertyBuilder<CViewAreaTestAI>&) {}

namespace
{

using namespace ViewConeTest;

// Hands the caller ownership of the part that a dispatched create message made. The result is null
// when that part is not a view area, so a test must check it before use.
std::unique_ptr<CEntityAnimatedViewArea> TakeReceivedArea()
{
  return std::unique_ptr<CEntityAnimatedViewArea>(dynamic_cast<CEntityAnimatedViewArea*>(TakeLastCreatedPart()));
}

// Gives each test an area that belongs to player 1, with a known cone and facing. The area's
// message is registered with m_packet, so a round trip through ReadAndDispatch has to use that
// packet, while tests that only write or read a state can use a local one.
class ViewAreaNetwork : public testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    CEntityAnimatedViewArea::RegisterNetMessage(m_packet);
    m_area.SetPlayerIndex(1);
    m_area.SetViewCone(120.0f, 1.5f);
    m_area.SetAnglePerSegment(36.0f);
    m_area.SetFacingAngle(2.0f);
  }

  CEntityAnimatedViewArea m_area;
  CNetPacket m_packet;
};

TEST_F(ViewAreaNetwork, OnlyThePlayerOfPlayerIndexReceivesTheState)
{
  struct SCase {
    std::uint32_t playerIndex;
    int receiving;
    bool written;
  };
  // The area goes out only when its player index equals the receiving one: 1 to 1 is written, 1 to
  // 0 is not, and an area with no player is not sent to player 0 either.
  const SCase cases[] = {{1, 1, true}, {1, 0, false}, {CEntityAnimatedViewArea::kNoPlayer, 0, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.receiving);
    CNetPacket packet;
    m_area.SetPlayerIndex(c.playerIndex);
    // The receiving index is set through a free function and not on the area, so it outlives a
    // case and has to be set again before each write.
    SetReceivingPlayerIndex(c.receiving);
    EXPECT_EQ(m_area.WriteNetState(packet, true), c.written);
    // A refused write must leave the packet empty, because stray bytes would be read as part of
    // whatever follows them.
    EXPECT_EQ(packet.GetBytes().empty(), !c.written);
  }
}

TEST_F(ViewAreaNetwork, TheCreateMessageCarriesTheConeInSixteenBitSteps)
{
  struct SCase {
    float distance;
    std::uint16_t word;
    float readBack;
  };
  // 10000 is the declared top; more is sent as the top, not wrapped.
  const SCase cases[] = {{10000.0f, 65535, 10000.0f}, {12000.0f, 65535, 10000.0f}, {100.0f, 655, 99.946594f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.distance);
    // The packet is shared by the cases, so it is emptied first; otherwise the dispatch below
    // would meet the state of the case before.
    m_packet.Reset();
    m_area.SetViewCone(c.distance, 1.5f);
    SetReceivingPlayerIndex(1);
    ASSERT_TRUE(m_area.WriteNetState(m_packet, true));
    // The state ends in ten bytes: three 16-bit words for the distance and the two angles, then
    // the facing in four bytes. Counting from the end keeps the test independent of the header's
    // length. The distance word comes first, low byte first.
    const std::size_t coneAt = m_packet.GetBytes().size() - 10;
    EXPECT_EQ(m_packet.GetBytes()[coneAt] | (m_packet.GetBytes()[coneAt + 1] << 8), c.word);
    ASSERT_TRUE(m_packet.ReadAndDispatch(0));
    std::unique_ptr<CEntityAnimatedViewArea> received = TakeReceivedArea();
    ASSERT_NE(received, nullptr);
    EXPECT_FLOAT_EQ(received->GetViewDistance(), c.readBack);
    // The two angles travel as 16-bit steps and are compared within a tolerance, while the facing
    // travels as a whole float and needs none beyond float equality.
    EXPECT_NEAR(received->GetViewAngle(), 1.5f, 0.0001f);
    EXPECT_NEAR(received->GetAnglePerSegment(), 36.0f, 0.003f);
    EXPECT_FLOAT_EQ(received->GetFacing(), 2.0f);
  }
}

TEST_F(ViewAreaNetwork, ShortStatesAndAFacingThatIsNoNumberAreRejected)
{
  SetReceivingPlayerIndex(1);
  CNetPacket full;
  // Written with false, the bytes can be given straight to ReadNetState, without a message
  // dispatch.
  ASSERT_TRUE(m_area.WriteNetState(full, false));
  // Tries every cut of the state, from no bytes at all to one byte short, so a length check
  // missing from any one field would show.
  for (std::size_t length = 0; length < full.GetBytes().size(); ++length) {
    SCOPED_TRACE(length);
    CNetPacket packet;
    packet.AppendBytes(full.GetData(), length);
    CEntityAnimatedViewArea received;
    EXPECT_FALSE(received.ReadNetState(packet));
  }
  for (const float facing : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    CNetPacket packet;
    // The facing is the last field, so dropping four bytes and writing others in their place
    // changes nothing else. The bit cast keeps the exact pattern of the NaN or the infinity.
    packet.AppendBytes(full.GetData(), full.GetLength() - 4);
    packet.WriteInt(std::bit_cast<std::uint32_t>(facing));
    CEntityAnimatedViewArea received;
    EXPECT_FALSE(received.ReadNetState(packet));
  }
}

TEST(ViewAreaBounds, TheConeAndTheEllipseExtremesItPassesRoundedToNearestEven)
{
  InitMathTables();
  struct SCase {
    const char* name;
    float facing, angle, distance;
    SFloatPair centre;
    CRect bounds;
  };
  // A cone's box takes in its centre, its two edges and each axis direction it covers. A quarter
  // turn about facing 0 covers only the right, so x reaches 100, while its edges at 45 degrees
  // give 70.7, flattened to 50 in height. Nine tenths of a turn about the left leaves out 18
  // degrees on each side of the right, so x stops at 100 * cos(18 degrees) = 95. The centre {10.5,
  // 21.5} rounds to {10, 22}, the even neighbours.
  const SCase cases[] = {
      {"facing 0, a quarter turn: the right is round(100.5) = 100",
       0.0f,
       kFastPi / 2,
       100.0f,
       {0, 0},
       {0, -50, 100, 50}},
      {"no distance: one pixel at the rounded centre", 0.0f, kFastPi / 2, 0.0f, {10.5f, 21.5f}, {10, 22, 11, 23}},
      {"facing a half turn", kFastPi, kFastPi / 2, 100.0f, {0, 0}, {-100, -50, 0, 50}},
      {"nine tenths of a turn reach both the top and the bottom",
       kFastPi,
       5.654867f,
       100.0f,
       {0, 0},
       {-100, -72, 95, 72}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityAnimatedViewArea area;
    area.SetViewCone(c.distance, c.angle);
    area.SetFacingAngle(c.facing);
    area.ComputeBounds(c.centre);
    EXPECT_EQ(area.GetStoredBounds(), c.bounds);
  }
}

// A watched enemy with a state-machine AI on a scene's layer.
class ViewAreaWatch : public testing::Test
{
protected:
  // The fixture keeps bare pointers and deletes neither object. A test that takes a part off the
  // layer has to put it on a layer again or delete it itself.
  void SetUp() override
  {
    m_enemy = new CEntityAnimated();
    m_enemy->SetPosition(300.0f, 200.0f);
    m_enemy->SetFacingAngle(0.5f);
    m_ai = new CViewAreaTestAI();
    m_ai->SetViewCone(150.0f, 1.2f);
    m_enemy->AddAI(m_ai);
    ASSERT_TRUE(m_scene.layer.AddPart(m_enemy));
  }

  SViewConeScene m_scene;
  CEntityAnimated* m_enemy = nullptr;
  CViewAreaTestAI* m_ai = nullptr;
};

TEST_F(ViewAreaWatch, TheAreaFollowsItsPartEveryStepAndHidesUntilShown)
{
  CEntityAnimatedViewArea& area = *m_scene.area;
  area.SetWatchedPart(m_enemy);
  EXPECT_EQ(area.GetFlags() & LayerPartActive, 0u);
  // Attaching to a part leaves the area hidden, so the flag has to be set after SetWatchedPart.
  area.SetFlags(LayerPartActive);
  m_enemy->SetPosition(320.0f, 260.0f);
  m_enemy->SetFacingAngle(1.0f);
  m_ai->SetViewCone(90.0f, 0.8f);
  // Position, facing and cone were all changed after the attachment, so the values checked next
  // can only come from this step.
  area.MidUpdate(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(area.GetX(), 320.0f);
  EXPECT_FLOAT_EQ(area.GetY(), 260.0f);
  EXPECT_FLOAT_EQ(area.GetFacing(), 1.0f);
  EXPECT_FLOAT_EQ(area.GetViewDistance(), 90.0f);
  EXPECT_FLOAT_EQ(area.GetViewAngle(), 0.8f);
  area.Update(1.0f / 30.0f);
  EXPECT_TRUE(area.IsDirty());
  EXPECT_NE(area.GetFlags() & LayerPartActive, 0u);
  // Without a state-machine AI the part sees nothing.
  m_enemy->RemoveAndDeleteAI(m_ai);
  // The AI is deleted by now and m_ai must not be used again. The cone falls to zero instead of
  // keeping the last 90 and 0.8.
  area.MidUpdate(1.0f / 30.0f);
  EXPECT_EQ(area.GetViewDistance(), 0.0f);
  EXPECT_EQ(area.GetViewAngle(), 0.0f);
}

TEST_F(ViewAreaWatch, TheAreaGoesInactiveWhenItsPartDiesOrIsDeleted)
{
  CEntityAnimatedViewArea& area = *m_scene.area;
  // A watched part can go in two ways: it dies while still on its layer, or it is taken off and
  // deleted. The area must drop its pointer in both.
  for (const bool dies : {true, false}) {
    SCOPED_TRACE(dies ? "dies" : "deleted");
    auto* enemy = new CEntityAnimated();
    ASSERT_TRUE(m_scene.layer.AddPart(enemy));
    area.SetWatchedPart(enemy);
    area.SetFlags(LayerPartActive);
    if (dies) {
      enemy->Die();
    } else {
      m_scene.layer.RemovePart(enemy);
      delete enemy;
    }
    // No update runs in between, so the area lets go at the moment its part goes and never holds a
    // dangling pointer until the next step.
    EXPECT_EQ(area.GetWatchedPart(), nullptr);
    EXPECT_EQ(area.GetFlags() & LayerPartActive, 0u);
  }
  // Shown again with nothing to watch, its next update hides it.
  area.SetFlags(LayerPartActive);
  area.Update(1.0f / 30.0f);
  EXPECT_EQ(area.GetFlags() & LayerPartActive, 0u);
}

TEST_F(ViewAreaWatch, AttachingToAPartOnAnotherLayerMovesTheAreaThere)
{
  CLayer other;
  // A bare layer needs its size and its part grid set up by hand before a part is added.
  other.GetRecord().SetSize(1000, 1000);
  ASSERT_TRUE(other.GetRecord().GetParts().SetSize(1000, 1000));
  // A part is on one layer at a time, so it leaves the first before it joins the second.
  m_scene.layer.RemovePart(m_enemy);
  ASSERT_TRUE(other.AddPart(m_enemy));
  CEntityAnimatedViewArea* area = m_scene.area;
  area->SetWatchedPart(m_enemy);
  EXPECT_EQ(area->GetLayer(), &other);
  // Back with the part's layer at the next update when the part moves.
  other.RemovePart(m_enemy);
  ASSERT_TRUE(m_scene.layer.AddPart(m_enemy));
  // Moving the part does not move the area by itself; the area notices the new layer in its own
  // update.
  area->Update(1.0f / 30.0f);
  EXPECT_EQ(area->GetLayer(), &m_scene.layer);
  area->SetWatchedPart(nullptr);
}

// A 32-pixel checker of two greens, so that the tint shows.
void FillGround(CFrame& frame)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    // Each row is written as 16-bit pixels, so the frame must have been created 16 bits deep. The
    // address is asked for again on each row, so no assumption is made about padding between rows.
    auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
    for (int x = 0; x < frame.GetWidth(); ++x) {
      // The tile numbers are added and their parity picks the colour: pixel (40, 10) lies in tile
      // (1, 0), the sum is odd and it gets the second green.
      row[x] = ((x / 32 + y / 32) % 2 == 0) ? 0x3C66 : 0x4CA8;
    }
  }
}

TEST(ViewAreaDrawing, AConeCutByTwoWallsIsFilledUnderTheParts)
{
  // Declared first so that it is destroyed last and the depth holds for as long as the scene and
  // the frames exist.
  CScreenDepthScope screenDepth{16};
  SViewConeScene scene;
  CEntityAnimatedViewArea& area = *scene.area;
  area.SetPosition(160.0f, 120.0f);
  area.SetViewCone(140.0f, 1.8f);
  area.SetFacingAngle(0.3f);
  // Each outline is closed by repeating its first point at the end.
  const CViewWallPart* walls[] = {
      scene.AddWall({{220, 70}, {240, 70}, {240, 100}, {220, 100}, {220, 70}}),
      scene.AddWall({{200, 150}, {260, 140}, {262, 150}, {202, 160}, {200, 150}}),
  };
  CSortedPartList ground;
  CSortedPartList sorted;
  const CRect clip(0, 0, 320, 240);
  // Draw only queues an item and clears the dirty flag; pixels appear when the item itself is
  // drawn further down. The item goes to the ground list and not to the sorted one, which keeps
  // the cone beneath the parts.
  area.Draw(&ground, &sorted, clip, 0, nullptr);
  EXPECT_FALSE(area.IsDirty());
  ASSERT_EQ(ground.GetCount(), 1u);
  EXPECT_EQ(sorted.GetCount(), 0u);
  CDrawItem* item = ground.GetAt(0);
  EXPECT_EQ(item->GetOwner(), &area);
  // The key equals (top - 1) * 8, which puts the item just ahead of the area's own top edge.
  EXPECT_EQ(item->GetDepthKey(), area.GetStoredBounds().top * 8 - 8);
  // Both walls cut the cone: its chords reach the distance only between them.
  EXPECT_LT(DistanceAt(area.GetWedges(), -0.5f), 100.0f);
  EXPECT_LT(DistanceAt(area.GetWedges(), 0.5f), 100.0f);
  // The facing of 0.3 and the angle of 1.8 spread the cone from -0.6 to 1.2, and 0.075 falls in
  // the gap between the walls. The expected 139.6 is a little under 140 because a straight chord
  // runs inside the arc.
  EXPECT_NEAR(DistanceAt(area.GetWedges(), 0.075f), 140.0f * std::cos(0.075f), 0.5f);

  CFrame screen;
  screen.Create(320, 240, 16);
  FillGround(screen);
  item->Draw(&screen);
  const CColor grey(200, 200, 200, 255);
  // The walls are drawn after the cone, so their outlines stay visible over the tint.
  for (const CViewWallPart* wall : walls) {
    wall->GetShape()->Draw(&screen, 0, 0, grey, false, 0);
  }
  CFrame picture;
  GoldenImage::ToRgb24(screen, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/entities/view_cone_two_walls.tga");
}

} // namespace
