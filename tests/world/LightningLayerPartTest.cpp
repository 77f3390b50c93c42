// The lightning part: its bolt from the shared generator, the depth-sorted
// items that cut it along its y length, its bounds, its network state through
// the create message and a bolt drawn from a seeded generator, compared with
// a TGA kept in tests/fixtures/world (kit/graphics/GoldenImage.h says how to
// rewrite it). Also the simple part's position that it inherits.

#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/Random.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/net/CreateMessageTruncation.h"
#include "net/LastCreatedPart.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"
#include "world/LightningDrawItem.h"
#include "world/LightningLayerPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{

// Holds one part and one list for each test. The part starts from its default properties, so a
// test sets only what it is about.
class LightningLayerPartTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The tables are filled before a test makes any bolt, so the table-based maths has its values
    // ready.
    InitMathTables();
    m_part.ResetProperties();
  }

  // Draws the part the way a layer does: into a depth-sorted list.
  void DrawIntoList()
  {
    // A test may draw several times into the same list, and items left from the draw before would
    // spoil the counts.
    m_list.RemoveAll();
    int extra[3] = {0, 0, 0};
    // No frame is needed, because the part's Draw only makes the items and puts them into the
    // list. The items do the painting later, when their own Draw is called.
    m_part.Draw(nullptr, &m_list, CRect(0, 0, 4096, 4096), 0, extra);
  }

  CLightningLayerPart m_part;
  CSortedPartList m_list;
};

TEST_F(LightningLayerPartTest, DefaultsAreThoseOfANewPart)
{
  EXPECT_FLOAT_EQ(m_part.GetXLength(), 100.0f);
  EXPECT_FLOAT_EQ(m_part.GetYLength(), 25.0f);
  // The direction is the whole way from start to end, (x length, y length), and not a unit vector.
  const SFloatPair direction = m_part.GetDirection();
  EXPECT_FLOAT_EQ(direction.x, 100.0f);
  EXPECT_FLOAT_EQ(direction.y, 25.0f);
  EXPECT_STREQ(m_part.GetDescription(), "LightningLayerPart");
}

TEST_F(LightningLayerPartTest, TheYLengthDecidesHowManyItemsCutTheBolt)
{
  struct SCase {
    float yLength;
    float minSegmentLength;
    int items;
  };
  // One item per 20 pixels of y length, rounded, at least one, and never more
  // than the bolt has segments (a bolt shorter than the minimum is one).
  const SCase cases[] = {{25.0f, 1.0f, 1}, {100.0f, 1.0f, 5}, {-100.0f, 1.0f, 5}, {0.0f, 1.0f, 1}, {100.0f, 500.0f, 1}};
  // With 20 pixels to an item, 25 gives 1.25 and so 1 item, and 100 or -100 gives 5, since the
  // sign does not count. In the last case the bolt is about 141 pixels long, below the minimum of
  // 500, so its single segment allows a single item.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.yLength);
    m_part.SetPropertyFromText("Min Segment Length", std::to_string(c.minSegmentLength).c_str(), nullptr);
    m_part.SetYLength(c.yLength);
    DrawIntoList();
    ASSERT_EQ(m_part.GetDrawItemCount(), c.items);
    ASSERT_EQ(static_cast<int>(m_list.GetCount()), c.items);
    // The items share the segments out in order, none left over.
    const int segments = static_cast<int>(m_part.GetPoints().size()) - 1;
    // Tracks the segment the next item has to start with. Each item must begin right after the one
    // before, and after the last item the value must equal the number of segments, which proves
    // there is no gap or overlap.
    int next = 0;
    for (int i = 0; i < c.items; ++i) {
      const CLightningDrawItem* item = m_part.GetDrawItem(i);
      EXPECT_EQ(item->GetFirstSegment(), next);
      EXPECT_GE(item->GetLastSegment(), item->GetFirstSegment());
      EXPECT_TRUE(item->IsPerFrame());
      EXPECT_EQ(item->GetOwner(), &m_part);
      next = item->GetLastSegment() + 1;
    }
    EXPECT_EQ(next, segments);
  }
}

TEST_F(LightningLayerPartTest, ItemsSortAlongTheBoltAndCoverTheirSegments)
{
  m_part.SetPosition(50.0f, 200.0f);
  m_part.SetYLength(100.0f);
  DrawIntoList();
  ASSERT_EQ(m_part.GetDrawItemCount(), 5);
  for (int i = 0; i < 5; ++i) {
    CLightningDrawItem* item = m_part.GetDrawItem(i);
    // An item sorts by the middle of its 20-pixel share of the y length, and the key is that pixel
    // row times 8. Item 0 lies at 200 + 10 = 210 and gets 1680; item 4 lies at 290 and gets 2320.
    EXPECT_EQ(item->GetDepthKey(), static_cast<int>(std::lrint(200.0 + (i + 0.5) * 20.0)) * 8);
    CRect rect;
    item->GetRect(rect);
    // Segment k joins points k and k + 1, so the loop goes one past the last segment to take in
    // its end point.
    for (int k = item->GetFirstSegment(); k <= item->GetLastSegment() + 1; ++k) {
      const SFloatPair& point = m_part.GetPoints()[static_cast<std::size_t>(k)];
      // The right and bottom edges of the rectangle are exclusive, so a point that rounds onto one
      // of them would lie outside.
      EXPECT_TRUE(rect.left <= std::lrint(point.x) && std::lrint(point.x) < rect.right);
      EXPECT_TRUE(rect.top <= std::lrint(point.y) && std::lrint(point.y) < rect.bottom);
    }
  }
}

TEST_F(LightningLayerPartTest, DrawingMakesAStationaryPartChangeEveryFrame)
{
  m_part.SetFlags(LayerPartStationary);
  DrawIntoList();
  EXPECT_EQ(m_part.GetFlags() & LayerPartStationary, 0u);
}

TEST_F(LightningLayerPartTest, ABoltShorterThanTheMinimumSegmentIsOneSegment)
{
  m_part.SetPosition(10.0f, 20.0f);
  m_part.SetXLength(3.0f);
  m_part.SetYLength(0.0f);
  // Bolts come from a random generator, so the check is repeated: a bolt of one segment must run
  // exactly from x 10 to 10 + 3 = 13 each time.
  for (int draw = 0; draw < 20; ++draw) {
    m_part.Generate();
    ASSERT_EQ(m_part.GetPoints().size(), 2u);
    EXPECT_FLOAT_EQ(m_part.GetPoints()[0].x, 10.0f);
    EXPECT_FLOAT_EQ(m_part.GetPoints()[1].x, 13.0f);
    EXPECT_FLOAT_EQ(m_part.GetPoints()[1].y, 20.0f);
  }
}

TEST_F(LightningLayerPartTest, NoWidthGivesAStraightBoltSplitAtMidpoints)
{
  m_part.SetPosition(0.0f, 100.0f);
  // Without width no point is moved sideways, so every split must stay on the line from start to
  // end.
  m_part.SetPropertyFromText("Width", "0", nullptr);
  m_part.SetPropertyFromText("Z", "30", nullptr);
  m_part.Generate();
  const auto& points = m_part.GetPoints();
  ASSERT_GT(points.size(), 4u);
  const SFloatPair s = m_part.GetStart();
  const SFloatPair d = m_part.GetDirection();
  // Z lifts the bolt on the screen, so it starts at y 100 - 30 = 70 and ends 25 lower down, at 95.
  EXPECT_FLOAT_EQ(points.front().y, 70.0f);
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The cross product is zero for a point on the line. The midpoint (50, 82.5) gives 50 * 25 -
    // 12.5 * 100 = 0; the tolerance allows for float rounding.
    const float cross = (points[k].x - s.x) * d.y - (points[k].y - s.y) * d.x;
    EXPECT_NEAR(cross, 0.0f, 1e-2f) << "point " << k;
    if (k > 0) {
      EXPECT_GT(points[k].x, points[k - 1].x) << "the polyline runs from start to end";
    }
  }
  EXPECT_FLOAT_EQ(points.back().x, 100.0f);
  EXPECT_FLOAT_EQ(points.back().y, 95.0f);
}

TEST_F(LightningLayerPartTest, AMinimumBelowOneOrNotANumberStillEnds)
{
  // Halving goes on until segments fall below the minimum. No length is below 0 or -3, and
  // comparisons with NaN are false, so such values taken as they stand would never end it.
  for (const char* minimum : {"0", "-3", "0.2", "nan"}) {
    SCOPED_TRACE(minimum);
    m_part.SetPropertyFromText("Min Segment Length", minimum, nullptr);
    m_part.Generate();
    // Read as a minimum of 1: a 103-pixel bolt halves to below 1 pixel.
    EXPECT_GE(m_part.GetPoints().size(), 2u);
    // Seven halvings bring 103 pixels to about 0.8, which makes 128 segments. The limit leaves
    // room for one more level: 256 segments have 257 points.
    EXPECT_LE(m_part.GetPoints().size(), 257u);
  }
}

TEST_F(LightningLayerPartTest, DamagedLengthsMakeABoundedBoltOrNone)
{
  m_part.SetXLength(std::numeric_limits<float>::max());
  m_part.Generate();
  // The largest float would need well over a hundred halvings to get near one pixel, so the depth
  // limit has to stop it. Each level doubles the segments, and there is one point more than there
  // are segments.
  EXPECT_LE(m_part.GetPoints().size(), (1u << CLightningLayerPart::kMaxSubdivisionDepth) + 1u);
  // A length that is not a number gives no bolt at all. Draw must then leave neither points nor
  // items from the bolt before, and GetBounds must answer false.
  m_part.SetXLength(std::numeric_limits<float>::quiet_NaN());
  DrawIntoList();
  EXPECT_TRUE(m_part.GetPoints().empty());
  EXPECT_EQ(m_part.GetDrawItemCount(), 0);
  CRect bounds;
  EXPECT_FALSE(m_part.GetBounds(bounds, ShapeKindFullBounds, 0));
}

TEST_F(LightningLayerPartTest, BoundsAreThoseOfTheOutlineForTheirKinds)
{
  m_part.SetPosition(100.0f, 50.0f);
  m_part.SetPropertyFromText("Width", "0.1", nullptr);
  struct SCase {
    int kind;
    bool answers;
  };
  const SCase cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.kind);
    CRect bounds;
    ASSERT_EQ(m_part.GetBounds(bounds, c.kind, 0), c.answers);
    // W is 0.1 times the direction turned by a right angle. The outline spans x from 97.5 to 202.5
    // and y from 40 to 85. Halves round to even, giving 98 and 202, and one is added to the right
    // and bottom because those edges are exclusive.
    if (c.answers) {
      // Start (100, 50), end (200, 75), W = (-2.5, 10).
      EXPECT_EQ(bounds, CRect(98, 40, 203, 86));
    }
    // The point (0, 0) lies outside the bolt's bounds, so the kind alone decides here. Kind 5 has
    // bounds but is not hit, while kinds 1 and 3 are hit without having bounds.
    EXPECT_EQ(m_part.HitTest(0, 0, c.kind), c.kind <= 3);
  }
}

// What a client's session hands over, gathered into one packet to dispatch.
struct SPacketInbox : INetSessionReceiver {
  void ReceivePacket(CNetSession&, int, const std::uint8_t* data, std::size_t size) override
  {
    packet.AppendBytes(data, size);
  }
  void OnHostLost() override {}
  CNetPacket packet;
};

TEST_F(LightningLayerPartTest, TheNetworkStateBuildsTheSameBoltWhereTheHostHasIt)
{
  // The values differ from the defaults, so a field that is lost or mixed up on the way shows in
  // the comparison at the end.
  m_part.SetPosition(321.5f, -42.25f);
  m_part.SetPropertyFromText("Z", "12.5", nullptr);
  m_part.SetXLength(-80.0f);
  m_part.SetYLength(64.0f);
  m_part.SetHeight(7.0f);
  m_part.SetPropertyFromText("Width", "0.35", nullptr);
  m_part.SetPropertyFromText("Min Segment Length", "9", nullptr);
  m_part.ClearFlags(LayerPartCollideable);
  CNetPacket packet;
  CLightningLayerPart::RegisterNetMessage(packet);
  ASSERT_TRUE(m_part.WriteNetState(packet, true));
  // The state takes 1 + 4 + 32 = 37 bytes; the eight four-byte values match the eight numbers set
  // above.
  EXPECT_EQ(packet.GetBytes().size(), 1u + 4u + 8u * 4u);

  SPacketInbox inbox;
  // The receiving packet needs the message registered as well, or it could not dispatch what the
  // host wrote.
  CLightningLayerPart::RegisterNetMessage(inbox.packet);
  CLoopbackNetSession host(nullptr);
  CLoopbackNetSession client(&inbox);
  ASSERT_TRUE(CLoopbackNetSession::Join(host, client));
  host.SendPacket(packet, client.GetLocalId());
  client.ReceiveAll();
  ASSERT_TRUE(inbox.packet.ReadAndDispatch(0));
  // Dispatching leaves the new part to be fetched, and whoever takes it owns it, hence the
  // unique_ptr.
  std::unique_ptr<CPersistentObject> received(TakeLastCreatedPart());
  auto* bolt = dynamic_cast<CLightningLayerPart*>(received.get());
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->GetFlags(), m_part.GetFlags());
  // The text form compares the saved properties in one go, so they need not be listed here.
  EXPECT_EQ(ObjectToText(bolt), ObjectToText(&m_part));
  // Unread bytes would mean that the reader takes fewer fields than the writer puts in.
  EXPECT_FALSE(inbox.packet.HasUnread());
}

TEST_F(LightningLayerPartTest, EveryTruncationOfTheStateBuildsNothing)
{
  CNetPacket full;
  m_part.WriteNetState(full, false);
  // A message that stops early must be refused as a whole, since a part built from some of its
  // fields would not match the one on the host.
  Kit::ExpectEveryCutCreateMessageBuildsNothing<CLightningLayerPart>(full.GetBytes());
}

TEST_F(LightningLayerPartTest, ADeletedPartLeavesNoItemInTheSharedDrawLists)
{
  // The part lives on the heap so that it can be deleted while the list goes on.
  auto part = std::make_unique<CLightningLayerPart>();
  part->ResetProperties();
  CSortedPartList& shared = CLayerSaveData::GetSortedDrawList();
  // This list is shared, so items from elsewhere are removed before anything is counted.
  shared.RemoveAll();
  int extra[3] = {0, 0, 0};
  part->Draw(nullptr, &shared, CRect(0, 0, 640, 480), 0, extra);
  ASSERT_GE(shared.GetCount(), 1u);
  // The deleted part must take its items out of the list, which would otherwise keep pointers to
  // dead items.
  part.reset();
  EXPECT_EQ(shared.GetCount(), 0u);
}

TEST_F(LightningLayerPartTest, ASeededBoltDrawsTheKeptPicture)
{
  // The bolt takes its random numbers from the shared generator, so the seed must be set before
  // the draw. Any extra number taken in between would change the picture.
  GetSharedRandom().CopyFrom(CRandom(20261214));
  // The bolt runs from (20, 70 - 15 = 55) to (160, 95), so both ends lie inside the 180 by 100
  // frame.
  m_part.SetPosition(20.0f, 70.0f);
  m_part.SetPropertyFromText("Z", "15", nullptr);
  m_part.SetXLength(140.0f);
  m_part.SetYLength(40.0f);
  m_part.SetHeight(35.0f);
  m_part.SetPropertyFromText("Width", "0.3", nullptr);
  m_part.SetPropertyFromText("Min Segment Length", "4", nullptr);
  DrawIntoList();
  // Items stand in the order they were added until the list is sorted, and they have to be painted
  // by depth.
  m_list.Sort();
  CFrame frame;
  frame.Create(180, 100, 16);
  const CColor black(0, 0, 0, 255);
  frame.Fill(&black);
  for (CDrawItem* item : m_list) {
    item->Draw(&frame);
  }
  CFrame picture;
  GoldenImage::ToRgb24(frame, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/world/lightning_bolt.tga");
}

// --- The simple part's position ---

class SimpleLayerPartTest : public testing::Test
{
protected:
  void SetUp() override
  {
    InitMathTables();
    // The layer gets its size by loading a small record, so that it has a grid in which parts can
    // be placed.
    const std::string record = "CLayerSaveData\r\n{\r\n\tWidth=1024\r\n\tHeight=768\r\n}\r\n";
    CTextObjectFile file;
    file.AttachStream(MemoryStreamOf(record), kOpenRead, true);
    // A failed assertion in SetUp keeps the test body from running on a layer that did not load.
    ASSERT_TRUE(m_layer.LoadFromText(file));
  }

  CLayer m_layer;
};

TEST_F(SimpleLayerPartTest, APositionReadFromTextMovesThePartToItsNewCells)
{
  auto* part = new CLightningLayerPart();
  part->ResetProperties();
  // Without width the bounds are those of the bare line, so the cells and the query rectangle
  // below can be worked out by hand.
  part->SetPropertyFromText("Width", "0", nullptr);
  part->SetXLength(10.0f);
  part->SetYLength(10.0f);
  part->SetPosition(10.0f, 10.0f);
  ASSERT_TRUE(m_layer.AddPart(part));
  const SCellRange before = part->GetCellRange();
  EXPECT_EQ(before.firstColumn, 0);

  std::string text = ObjectToText(part);
  // The tab and the line end are part of the search, so it matches only the property named X with
  // exactly the value 10.
  const std::string oldLine = "\tX=10\r\n";
  // Without a match the replace below would throw for a position out of range, so the test stops
  // here and prints the text.
  ASSERT_NE(text.find(oldLine), std::string::npos) << text;
  text.replace(text.find(oldLine), oldLine.size(), "\tX=300\r\n");
  ObjectFromText(part, text);

  EXPECT_FLOAT_EQ(part->GetX(), 300.0f);
  // Cells are 64 pixels wide, so x 300 falls in column 4, where x 10 was in column 0. Setting the
  // position from text must therefore move the part in the grid too.
  EXPECT_EQ(part->GetCellRange().firstColumn, 300 / 64);
  EXPECT_TRUE(m_layer.GetGrid()->Contains(part, 1));
  CObjectPointerList found;
  // These are the part's new bounds: 300 to 310 and 10 to 20, with the exclusive edges one
  // further. The query finds the part only if its new cells know of it.
  const CRect there(300, 10, 311, 21);
  m_layer.QueryParts(found, &there, ShapeKindFullBounds, 0, 0, 0);
  EXPECT_EQ(found.GetCount(), 1u);
}

TEST_F(SimpleLayerPartTest, WholePixelsRoundHalvesToEven)
{
  struct SCase {
    float value;
    int rounded;
  };
  // Halves go to the even neighbour, so 10.5 becomes 10 but 11.5 becomes 12; other values go to
  // the nearest whole number. Adding a half and cutting off would turn 10.5 into 11.
  const SCase cases[] = {{10.5f, 10}, {11.5f, 12}, {10.49f, 10}, {-2.5f, -2}, {-2.6f, -3}};
  CLightningLayerPart part;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.value);
    part.SetPosition(c.value, c.value);
    EXPECT_EQ(part.GetXInt(), c.rounded);
    EXPECT_EQ(part.GetYInt(), c.rounded);
  }
}

} // namespace
