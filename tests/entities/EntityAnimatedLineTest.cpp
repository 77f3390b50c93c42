// The animated line: the order of its ends, its 16-pixel bands and the
// bounds they give, the bands' clip rectangles against every pixel the line
// draws, the limit on the number of bands, the network state through the
// create message, and lines drawn through the depth-sorted list across a
// standing sprite, compared with a TGA kept in tests/fixtures/entities
// (kit/graphics/GoldenImage.h says how to rewrite it).

#include "entities/EntityAnimatedLine.h"
#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ModelTestSupport.h"

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/net/CreateMessageTruncation.h"
#include "kit/net/KitLoopbackInbox.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

// The band rectangle a piece was made from: its clip less the margins.
CRect BandOf(const CAnimatedLinePiece& piece, int height = 0)
{
  const CRect& clip = piece.GetClip();
  return CRect(clip.left + 1, clip.top + height + 2, clip.right - 1, clip.bottom + height - 2);
}

class EntityAnimatedLineTest : public testing::Test
{
protected:
  void SetUp() override { InitMathTables(); }

  CEntityAnimatedLine m_line;
};

TEST_F(EntityAnimatedLineTest, StartIsTheEndWithTheSmallerY)
{
  m_line.SetLineCoords(100.0f, 200.0f, 100.0f, 50.0f);
  EXPECT_EQ(m_line.GetStart().x, 100.0f);
  EXPECT_EQ(m_line.GetStart().y, 50.0f);
  EXPECT_EQ(m_line.GetEnd().y, 200.0f);
  EXPECT_EQ(m_line.GetNormal().y, 1.0f);
  EXPECT_EQ(m_line.GetPerpenNormal().x, 1.0f);
  EXPECT_EQ(m_line.GetX(), 100.0f);
  EXPECT_EQ(m_line.GetY(), 50.0f);

  // Equal y keep the given order.
  m_line.SetLineCoords(30.0f, 10.0f, 20.0f, 10.0f);
  EXPECT_EQ(m_line.GetStart().x, 30.0f);
  EXPECT_EQ(m_line.GetEnd().x, 20.0f);
}

TEST_F(EntityAnimatedLineTest, AVerticalLineGivesBandsOfItsWidthEverySixteenPixels)
{
  ASSERT_EQ(m_line.GetWidth(), 4.0f);
  m_line.SetLineCoords(100.0f, 50.0f, 100.0f, 200.0f);
  const CAnimatedLinePieceArray& pieces = m_line.GetPieces();
  ASSERT_EQ(pieces.GetCount(), 10u);
  for (std::uint32_t i = 0; i < pieces.GetCount(); ++i) {
    SCOPED_TRACE(i);
    const int top = 48 + 16 * static_cast<int>(i);
    EXPECT_EQ(BandOf(pieces.GetAt(i)), CRect(96, top, 104, top + 16));
    EXPECT_EQ(pieces.GetAt(i).GetDepthKey(), (top + 16) * 8);
    EXPECT_EQ(pieces.GetAt(i).GetOwner(), &m_line);
  }
  EXPECT_EQ(m_line.GetStoredBounds(), CRect(96, 48, 104, 208));
}

TEST_F(EntityAnimatedLineTest, AStartAboveZeroRoundsTheFirstBandDownToAMultipleOfSixteen)
{
  m_line.SetLineCoords(100.0f, -5.0f, 100.0f, 40.0f);
  ASSERT_GE(m_line.GetPieces().GetCount(), 1u);
  EXPECT_EQ(BandOf(m_line.GetPieces().GetAt(0)).top, -16);
  EXPECT_EQ(m_line.GetStoredBounds().top, -16);
}

TEST_F(EntityAnimatedLineTest, AOnePointLineHasItsBoundsWidenedByOnePixel)
{
  m_line.SetLineCoords(200.0f, 100.0f, 200.0f, 100.0f);
  EXPECT_EQ(m_line.GetNormal().x, 1.0f);
  const CRect stored = m_line.GetStoredBounds();
  EXPECT_EQ(stored.left, 200);
  EXPECT_EQ(stored.right, 200);
  CRect bounds;
  ASSERT_TRUE(m_line.GetBounds(bounds, ShapeKindFullBounds, 0));
  EXPECT_EQ(bounds, CRect(199, stored.top - 1, 201, stored.bottom + 1));
}

TEST_F(EntityAnimatedLineTest, TheBoundsAreLiftedByTheRenderingHeightForTheDrawnKindsOnly)
{
  m_line.SetRenderingHeight(10);
  m_line.SetLineCoords(100.0f, 50.0f, 160.0f, 120.0f);
  const CRect stored = m_line.GetStoredBounds();
  const struct {
    int kind;
    bool answers;
  } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CRect bounds;
    ASSERT_EQ(m_line.GetBounds(bounds, c.kind, 0), c.answers);
    if (c.answers) {
      EXPECT_EQ(bounds, CRect(stored.left, stored.top - 10, stored.right, stored.bottom - 10));
    }
  }
  // The pieces carry the lifted line and sit at the lifted band.
  const CAnimatedLinePiece& first = m_line.GetPieces().GetAt(0);
  EXPECT_EQ(first.GetStart().y, 40.0f);
  EXPECT_EQ(first.GetEnd().y, 110.0f);
  EXPECT_EQ(first.GetY(), BandOf(first, 10).top - 10);
}

// For lines of every slope, every pixel the three strokes set when drawn
// whole lies inside the clip rectangle of some band: cutting the line into
// bands loses nothing of it.
TEST_F(EntityAnimatedLineTest, TheBandsCoverEveryPixelOfTheWholeLine)
{
  const CColor black(0, 0, 0, 255);
  for (const float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 150.0f}) {
    for (const float length : {7.5f, 230.0f}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, length " << length);
      const float radians = degrees * 0.017453292f;
      const SFloatPair from{300.25f, 200.5f};
      const SFloatPair to{from.x + std::cos(radians) * length, from.y + std::sin(radians) * length};
      m_line.SetLine(from, to);
      const CAnimatedLinePieceArray& pieces = m_line.GetPieces();
      ASSERT_GE(pieces.GetCount(), 1u);
      const CAnimatedLinePiece& any = pieces.GetAt(0);

      CFrame frame;
      frame.Create(640, 480, 16);
      frame.Fill(&black);
      const SFloatPair s = any.GetStart();
      const SFloatPair e = any.GetEnd();
      const SFloatPair n = any.GetNormal();
      for (const float offset : {1.0f, -1.0f, 0.0f}) {
        frame.DrawLineAntialiased(s.x + n.x * offset, s.y + n.y * offset, e.x + n.x * offset, e.y + n.y * offset,
                                  &m_line.GetOutsideColor());
      }
      int drawn = 0;
      int outside = 0;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          if (*reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(x, y)) == 0) {
            continue;
          }
          ++drawn;
          bool covered = false;
          for (std::uint32_t i = 0; i < pieces.GetCount() && !covered; ++i) {
            const CRect& clip = pieces.GetAt(i).GetClip();
            covered = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
          }
          outside += covered ? 0 : 1;
        }
      }
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(outside, 0);
    }
  }
}

// A line taller than 202 bands keeps the first 202 and reports their bounds,
// and the grid files it by them.
TEST_F(EntityAnimatedLineTest, ALineOfMoreThanTheMostBandsReportsTheBandsItKeeps)
{
  CLayer layer;
  layer.GetRecord().SetSize(640, 6000);
  ASSERT_TRUE(layer.GetRecord().GetParts().SetSize(640, 6000));
  auto* line = new CEntityAnimatedLine();
  line->ResetProperties();
  line->SetWidth(4.0f);
  layer.AddPart(line);
  line->SetLineCoords(100.0f, 0.0f, 100.0f, 5000.0f);
  ASSERT_EQ(line->GetPieces().GetCount(), static_cast<std::uint32_t>(CEntityAnimatedLine::kMaxBands));
  EXPECT_EQ(line->GetStoredBounds(), CRect(96, 0, 104, 202 * 16));

  auto found = [&](int top) {
    CObjectPointerList parts;
    const CRect area(90, top, 110, top + 10);
    layer.QueryParts(parts, &area, ShapeKindFullBounds, 0, 0, 0);
    return parts.GetCount() == 1;
  };
  EXPECT_TRUE(found(3200));
  EXPECT_FALSE(found(3300));
  layer.RemovePart(line);
  delete line;
}

// A damaged file can hold ends that are not numbers or lie far off any map:
// the bands stay within their limit and their numbers within an int.
TEST_F(EntityAnimatedLineTest, EndsThatAreNotNumbersOrFarOffTheMapGiveAtMostTheMostBands)
{
  const float nan = std::nanf("");
  const struct {
    SFloatPair from;
    SFloatPair to;
  } cases[] = {
      {{nan, nan}, {10.0f, 10.0f}},
      {{-1.0e30f, -1.0e30f}, {1.0e30f, 1.0e30f}},
      {{0.0f, 0.0f}, {1.0e30f, 5.0f}},
  };
  for (const auto& c : cases) {
    m_line.SetLine(c.from, c.to);
    EXPECT_GE(m_line.GetPieces().GetCount(), 1u);
    EXPECT_LE(m_line.GetPieces().GetCount(), static_cast<std::uint32_t>(CEntityAnimatedLine::kMaxBands));
    CRect bounds;
    EXPECT_TRUE(m_line.GetBounds(bounds, ShapeKindFullBounds, 0));
  }
}

TEST_F(EntityAnimatedLineTest, DrawingFilesTheBandsThatMeetTheClipIntoTheSortedList)
{
  m_line.SetFlags(LayerPartStationary | LayerPartPlacementOutOfDate);
  m_line.SetLineCoords(100.0f, 50.0f, 100.0f, 200.0f);
  CSortedPartList ground;
  CSortedPartList sorted;
  m_line.Draw(&ground, &sorted, CRect(0, 100, 640, 140), 0, nullptr);
  EXPECT_EQ(m_line.GetFlags() & LayerPartStationary, 0u);
  EXPECT_EQ(ground.GetCount(), 0u);
  // Bands 96..112, 112..128 and 128..144 meet it; the clip margins of two
  // rows do not reach 80..96 or 144..160.
  ASSERT_EQ(sorted.GetCount(), 3u);
  for (CDrawItem* item : sorted) {
    EXPECT_TRUE(item->IsPerFrame());
    EXPECT_FALSE(item->IsHiddenPart());
    EXPECT_FALSE(item->IsShadow());
    EXPECT_FALSE(item->HitTest(100, 120));
  }
  // An editor draw marks the items of a part whose placement is out of date.
  sorted.RemoveAll();
  m_line.Draw(nullptr, &sorted, CRect(0, 100, 640, 140), 1, nullptr);
  ASSERT_EQ(sorted.GetCount(), 3u);
  EXPECT_TRUE(sorted.GetAt(0)->IsHiddenPart());
}

TEST_F(EntityAnimatedLineTest, ALineReadFromAFileBuildsItsBandsWhenFirstDrawn)
{
  m_line.SetPropertyFromText("Start", "10, 20", nullptr);
  m_line.SetPropertyFromText("End", "40, 90", nullptr);
  ASSERT_EQ(m_line.GetPieces().GetCount(), 0u);
  CSortedPartList sorted;
  m_line.Draw(nullptr, &sorted, CRect(0, 0, 640, 480), 0, nullptr);
  EXPECT_GE(m_line.GetPieces().GetCount(), 5u);
  EXPECT_EQ(sorted.GetCount(), m_line.GetPieces().GetCount());
}

TEST_F(EntityAnimatedLineTest, ADeletedOrGrownLineLeavesNoItemInTheSharedDrawLists)
{
  CSortedPartList& shared = CLayerSaveData::GetSortedDrawList();
  shared.RemoveAll();
  auto line = std::make_unique<CEntityAnimatedLine>();
  line->SetLineCoords(10.0f, 10.0f, 10.0f, 40.0f);
  line->Draw(nullptr, &shared, CRect(0, 0, 640, 480), 0, nullptr);
  ASSERT_GE(shared.GetCount(), 1u);
  // Growing moves the storage: the old items go from the list.
  line->SetLineCoords(10.0f, 10.0f, 10.0f, 400.0f);
  EXPECT_EQ(shared.GetCount(), 0u);
  line->Draw(nullptr, &shared, CRect(0, 0, 640, 480), 0, nullptr);
  ASSERT_GE(shared.GetCount(), 1u);
  line.reset();
  EXPECT_EQ(shared.GetCount(), 0u);
}

TEST_F(EntityAnimatedLineTest, TheStateTravelsAsTheLineCreateMessage)
{
  m_line.SetPosition(0.0f, 0.0f);
  m_line.SetMiddleColor(CColor(255, 203, 29, 255));
  m_line.SetOutsideColor(CColor(7, 130, 250, 255));
  m_line.SetWidth(6.0f);
  m_line.SetLineCoords(300.75f, 260.5f, -20.5f, 40.25f);
  CNetPacket packet;
  CEntityBase::RegisterNetMessage(packet);
  CEntityAnimated::RegisterNetMessage(packet);
  CEntityAnimatedLine::RegisterNetMessage(packet);
  ASSERT_TRUE(m_line.WriteNetState(packet, true));
  // Host-to-player type 2, after the entity and animated entity creates.
  ASSERT_FALSE(packet.GetBytes().empty());
  EXPECT_EQ(packet.GetBytes()[0], 2u);

  Kit::CLoopbackInbox inbox;
  CEntityBase::RegisterNetMessage(inbox.packet);
  CEntityAnimated::RegisterNetMessage(inbox.packet);
  CEntityAnimatedLine::RegisterNetMessage(inbox.packet);
  ASSERT_TRUE(inbox.Receive(packet));
  ASSERT_TRUE(inbox.packet.ReadAndDispatch(0));
  std::unique_ptr<CPersistentObject> received(TakeLastCreatedPart());
  auto* line = dynamic_cast<CEntityAnimatedLine*>(received.get());
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(inbox.packet.HasUnread());
  // The ends truncated toward zero, the colours to their 16-bit precision.
  EXPECT_EQ(line->GetStart().x, -20.0f);
  EXPECT_EQ(line->GetStart().y, 40.0f);
  EXPECT_EQ(line->GetEnd().x, 300.0f);
  EXPECT_EQ(line->GetEnd().y, 260.0f);
  const struct {
    const CColor& sent;
    const CColor& received;
  } colors[] = {{m_line.GetMiddleColor(), line->GetMiddleColor()}, {m_line.GetOutsideColor(), line->GetOutsideColor()}};
  for (const auto& c : colors) {
    EXPECT_EQ(c.received.GetPixel16(), c.sent.GetPixel16());
    EXPECT_EQ(c.received.GetRed(), (c.sent.GetPixel16() >> 8) & 0xF8);
    EXPECT_EQ(c.received.GetGreen() % 4, 0);
    EXPECT_EQ(c.received.GetBlue() % 8, 0);
    EXPECT_NEAR(c.received.GetGreen(), c.sent.GetGreen(), 4);
    EXPECT_EQ(c.received.GetAlpha(), 255);
  }
  // Width is not sent: the client's own stays.
  EXPECT_EQ(line->GetWidth(), 4.0f);
  EXPECT_GE(line->GetPieces().GetCount(), 1u);
}

TEST_F(EntityAnimatedLineTest, EveryTruncationOfTheStateBuildsNothing)
{
  m_line.SetLineCoords(10.0f, 20.0f, 30.0f, 40.0f);
  CNetPacket full;
  m_line.WriteNetState(full, false);
  Kit::ExpectEveryCutCreateMessageBuildsNothing<CEntityAnimatedLine>(full.GetBytes());
}

TEST_F(EntityAnimatedLineTest, EndsBeyondTheWordAreSentAsItsLimits)
{
  m_line.SetLineCoords(-70000.0f, 5.0f, 90000.0f, 6.0f);
  CNetPacket packet;
  m_line.WriteNetState(packet, false);
  CEntityAnimatedLine client;
  ASSERT_TRUE(client.ReadNetState(packet));
  EXPECT_EQ(client.GetStart().x, -32768.0f);
  EXPECT_EQ(client.GetEnd().x, 32767.0f);
}

// Three lines across a standing tower of the project's own models, drawn
// through the depth-sorted list: each band sorts against the tower's strips.
class EntityAnimatedLineGolden : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Models", "Models");
    ModelTest::SetModelTable({"Marker", "Tower", "Pennant"});
  }
};

TEST_F(EntityAnimatedLineGolden, LinesAcrossAStandingSpriteDrawTheKeptPicture)
{
  CEntityBase tower;
  tower.SetModel(2);
  ASSERT_NE(tower.GetModel(), nullptr);
  tower.SetPosition(160.0f, 150.0f);
  tower.SetSequenceIndex(tower.GetModel()->FindSequence("Tall"));
  CEntityAnimatedLine lines[3];
  lines[0].SetLineCoords(40.0f, 60.0f, 290.0f, 190.0f);
  lines[1].SetRenderingHeight(20);
  lines[1].SetLineCoords(300.0f, 40.0f, 30.0f, 180.0f);
  lines[2].SetMiddleColor(CColor(200, 255, 255, 255));
  lines[2].SetOutsideColor(CColor(20, 60, 230, 255));
  lines[2].SetLineCoords(165.0f, 20.0f, 165.0f, 190.0f);

  CEntityBase::ResetDrawItemPool();
  CSortedPartList ground;
  CSortedPartList sorted;
  const CRect clip(0, 0, 320, 200);
  tower.Draw(&ground, &sorted, clip, 0, nullptr);
  for (CEntityAnimatedLine& line : lines) {
    line.Draw(&ground, &sorted, clip, 0, nullptr);
  }
  ground.Sort();
  sorted.Sort();
  CFrame screen;
  screen.Create(320, 200, 16);
  const CColor grey(60, 70, 60, 255);
  screen.Fill(&grey);
  for (CSortedPartList* list : {&ground, &sorted}) {
    for (CDrawItem* item : *list) {
      item->Draw(&screen);
    }
  }
  CFrame picture;
  GoldenImage::ToRgb24(screen, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/entities/lines_across_a_tower.tga");
}

} // namespace
