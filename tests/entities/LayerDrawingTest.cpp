// Drawing a layer's view: the rectangles a draw works on, views drawn from
// the tile cache equal to a reference that draws every item every frame
// uncached, picking by kind, the client's drawing from the host's view
// message (and again without one), damaged view messages, and a map
// narrower than the view.

#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/TerrainTestSupport.h"

#include "entities/EntityAnimated.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/ProxyFrame.h"
#include "graphics/RotationSequence.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/messages/LayerViewMessage.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace ModelTest;
using namespace TerrainTest;

constexpr int kBarrel = 1;
constexpr int kWalker = 2;
constexpr int kRug = 3;

// Opaque sprites with transparent holes, the reference point at the bottom
// centre; several frames make a sequence whose items are drawn per frame
// while the entity moves.
CRotationSequence* SpriteSequence(int width, int height, int frames, std::uint32_t seed, const char* flag)
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  for (int i = 0; i < frames; ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakeByteRunSprite16(*frame, width, height, seed + static_cast<std::uint32_t>(i));
    frame->SetOffsets(-width / 2, -height);
    sequence->AddFrame(frame);
  }
  sequence->SetPropertyFromText("Num Rotations", "1", nullptr);
  sequence->SetFramesPerSecond(10.0f);
  if (flag != nullptr) {
    sequence->SetPropertyFromText(flag, "1", nullptr);
  }
  sequence->ApplyOffsets();
  return sequence;
}

// A map of 1024 x 768 pixels over random textures, drawn through a 640 x 480
// back buffer: a tall barrel, a two-frame walker and a rug on the ground.
class LayerDrawing : public ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    m_backBuffer.Create(640, 480, 16);
    WriteModel("Barrel", SpriteSequence(24, 64, 1, 10, nullptr));
    WriteModel("Walker", SpriteSequence(16, 40, 2, 20, nullptr));
    WriteModel("Rug", SpriteSequence(48, 32, 1, 30, "Render On Ground"));
    ModelTest::SetModelTable({"Barrel", "Walker", "Rug"});
    m_textures.SetTextures({{"A", RandomTexture(16, 1)}, {"B", RandomTexture(16, 2)}, {"C", RandomTexture(16, 3)}});
  }

  static void WriteModel(const char* name, CRotationSequence* sequence)
  {
    ASSERT_TRUE(ModelTest::WriteModelFile(name, [&](CModel& model) { model.AddSequence("Idle", sequence); }));
  }

  // The same terrain on every layer made here, so that host and client match.
  std::unique_ptr<CLayer> MakeLayer(CFrame& backBuffer, std::uint32_t width = 1024, std::uint32_t height = 768)
  {
    auto layer = std::make_unique<CLayer>(&backBuffer);
    layer->GetRecord().SetSize(width, height);
    TerrainTest::SeedTerrain(*layer->GetTerrain(), m_textures, 3);
    return layer;
  }

  static CEntityBase* Place(CLayer& layer, CEntityBase* entity, int model, float x, float y)
  {
    entity->SetModel(model);
    entity->SetPosition(x, y);
    EXPECT_TRUE(layer.AddPart(entity));
    return entity;
  }

  // A walker moves: its items change from frame to frame.
  static CEntityBase* PlaceWalker(CLayer& layer, float x, float y)
  {
    auto* walker = new CEntityAnimated();
    walker->ClearFlags(LayerPartStationary);
    return Place(layer, walker, kWalker, x, y);
  }

  // Barrels in front of and behind the walker's road, a rug under it, and
  // scattered scenery.
  static CEntityBase* BuildScene(CLayer& layer)
  {
    Place(layer, new CEntityBase(), kRug, 260.0f, 320.0f);
    Place(layer, new CEntityBase(), kBarrel, 300.0f, 318.0f);
    Place(layer, new CEntityBase(), kBarrel, 420.0f, 296.0f);
    std::mt19937 random(11);
    for (int i = 0; i < 30; ++i) {
      Place(layer, new CEntityBase(), i % 3 == 0 ? kRug : kBarrel, static_cast<float>(random() % 1000),
            static_cast<float>(random() % 760));
    }
    return PlaceWalker(layer, 150.0f, 305.0f);
  }

  static std::vector<std::uint8_t> Pixels(const CFrame& frame)
  {
    const std::uint8_t* pixels = frame.GetPixelData();
    return {pixels, pixels + frame.GetWidth() * frame.GetHeight() * frame.GetBytesPerPixel()};
  }

  // Every item of the lists the last draw filled, over the plain terrain,
  // nothing taken from the tile cache of composed images.
  std::vector<std::uint8_t> DrawReference(CLayer& layer)
  {
    CFrame reference;
    reference.Create(m_backBuffer.GetWidth(), m_backBuffer.GetHeight(), 16);
    reference.FillBytes(0xAB);
    COffsetClippedProxyFrame view(&reference);
    const SIntPair position = layer.GetRecord().GetIntViewPosition();
    view.SetOffset(position.x, position.y);
    CPlasmaTileMap* terrain = layer.GetTerrain();
    CFrame tile;
    tile.Create(65, 65, 16);
    for (int y = 0; y < terrain->GetCornersDown() - 1; ++y) {
      for (int x = 0; x < terrain->GetCornersAcross() - 1; ++x) {
        terrain->DrawTerrainTile(tile, x, y);
        view.Blit(&tile, CRect(0, 0, 64, 64), CRect(x * 64, y * 64, x * 64 + 64, y * 64 + 64), &DefaultBlitter());
      }
    }
    for (CDrawItem* item : CLayerSaveData::GetGroundDrawList()) {
      item->Draw(&view);
    }
    for (CDrawItem* item : CLayerSaveData::GetSortedDrawList()) {
      item->Draw(&view);
    }
    return Pixels(reference);
  }

  std::vector<std::uint8_t> Draw(CLayer& layer)
  {
    m_backBuffer.FillBytes(0xAB);
    EXPECT_TRUE(layer.DrawView(nullptr));
    return Pixels(m_backBuffer);
  }

  CMemoryTextureTable m_textures;
  CFrame m_backBuffer;
};

// Equal images, or how many 16-bit pixels differ and where the first is.
testing::AssertionResult SameImage(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
  if (a.size() != b.size()) {
    return testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
      first = differing++ == 0 ? i / 2 : first;
    }
  }
  if (differing == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % 640 << ", "
                                     << first / 640 << ")";
}

TEST(LayerDrawingRects, ViewsAlignOutwardToTheCells)
{
  struct SCase {
    CRect view;
    CRect query;
    CRect lists;
  };
  const SCase cases[] = {
      {CRect(100, 50, 740, 530), CRect(0, 0, 832, 576), CRect(64, 0, 768, 576)},
      // Edges on a multiple still gain a cell.
      {CRect(128, 64, 768, 544), CRect(64, 0, 832, 640), CRect(128, 64, 832, 576)},
      // A map narrower than the view: left of the map rounds toward minus infinity.
      {CRect(-384, 0, 256, 480), CRect(0, 0, 320, 576), CRect(-384, 0, 320, 512)},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CLayerSaveData::AlignToCells(CLayerSaveData::WidenForDrawing(c.view), 64, 64), c.query);
    EXPECT_EQ(CLayerSaveData::AlignToCells(c.view, 64, 64), c.lists);
  }
}

TEST_F(LayerDrawing, CachedViewsEqualDrawingEveryItemUncached)
{
  std::unique_ptr<CLayer> layer = MakeLayer(m_backBuffer);
  CEntityBase* walker = BuildScene(*layer);
  layer->SetViewPosition(64.0f, 32.0f);
  // The walker passes behind one barrel and in front of another, while the
  // view scrolls by part of a tile.
  for (int step = 0; step < 14; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    walker->SetPosition(150.0f + 25.0f * static_cast<float>(step), 305.0f);
    if (step == 7) {
      layer->SetViewPosition(100.0f, 50.0f);
    }
    const std::vector<std::uint8_t> drawn = Draw(*layer);
    ASSERT_TRUE(SameImage(drawn, DrawReference(*layer)));
  }
  EXPECT_TRUE(layer->HasBeenDrawn());
  // A view drawn again composes nothing: every barrel away from the walker
  // comes from the cached tiles alone.
  Draw(*layer);
  const std::vector<std::uint8_t> again = Draw(*layer);
  EXPECT_EQ(layer->GetTerrain()->GetComposedTileCount(), 0);
  EXPECT_TRUE(SameImage(again, DrawReference(*layer)));
}

TEST_F(LayerDrawing, TheDrawQueriesTheWidenedViewAndLeavesNoMarks)
{
  std::unique_ptr<CLayer> layer = MakeLayer(m_backBuffer);
  BuildScene(*layer);
  layer->SetViewPosition(100.0f, 50.0f);
  Draw(*layer);
  CCellCounterGrid& cells = layer->GetTerrain()->GetCellGrid();
  for (int row = 0; row < cells.GetHeight(); ++row) {
    for (int column = 0; column < cells.GetWidth(); ++column) {
      ASSERT_EQ(cells.GetCell(column, row), 0) << column << "," << row;
    }
  }
  // A barrel past the view's margin but on its cells is in the lists; one
  // further away is not.
  auto inLists = [](CEntityBase* part) {
    for (CDrawItem* item : CLayerSaveData::GetSortedDrawList()) {
      if (item->GetOwner() == part) {
        return true;
      }
    }
    return false;
  };
  CEntityBase* nearBarrel = Place(*layer, new CEntityBase(), kBarrel, 805.0f, 300.0f);
  CEntityBase* farBarrel = Place(*layer, new CEntityBase(), kBarrel, 900.0f, 300.0f);
  Draw(*layer);
  EXPECT_TRUE(inLists(nearBarrel));
  EXPECT_FALSE(inLists(farBarrel));
}

TEST_F(LayerDrawing, PickingByKindAndTheNeverPickBit)
{
  std::unique_ptr<CLayer> layer = MakeLayer(m_backBuffer);
  // The rug lies on the ground under the barrel's lower half; a second
  // barrel further down stands in front of the first.
  CEntityBase* rug = Place(*layer, new CEntityBase(), kRug, 200.0f, 400.0f);
  CEntityBase* barrel = Place(*layer, new CEntityBase(), kBarrel, 200.0f, 390.0f);
  CEntityBase* front = Place(*layer, new CEntityBase(), kBarrel, 205.0f, 420.0f);
  // A point both barrels and the rug cover, found by their own hit tests.
  int x = -1;
  int y = -1;
  for (int py = 380; py < 390 && x < 0; ++py) {
    for (int px = 195; px < 210; ++px) {
      if (rug->HitTest(px, py, 1) && barrel->HitTest(px, py, 2) && front->HitTest(px, py, 2)) {
        x = px;
        y = py;
        break;
      }
    }
  }
  ASSERT_GE(x, 0);
  struct SCase {
    const char* name;
    int kind;
    std::vector<CEntityBase*> neverPicked;
    CEntityBase* expected;
  };
  const SCase cases[] = {
      {"kind 0: the frontmost of the depth-sorted list", 0, {}, front},
      {"kind 2: the depth-sorted list only", 2, {}, front},
      {"kind 1: the ground-level list only", 1, {}, rug},
      {"a never-picked part is passed over", 2, {front}, barrel},
      {"kind 0 falls back to the ground-level list", 0, {front, barrel}, rug},
      {"kind 2 does not", 2, {front, barrel}, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (CEntityBase* part : c.neverPicked) {
      part->SetFlags(LayerPartNeverPicked);
    }
    EXPECT_EQ(layer->PickPartAt(x, y, c.kind, nullptr, 0, 0, 0), c.expected);
    for (CEntityBase* part : c.neverPicked) {
      part->ClearFlags(LayerPartNeverPicked);
    }
  }
  EXPECT_EQ(layer->PickPartAt(x, y, 0, CEntityBase::GetStaticClassInfo(), 0, 0, 0), nullptr);
  EXPECT_EQ(layer->PickPartAt(5, 5, 0, nullptr, 0, 0, 0), nullptr);
}

// Host and client load the same map; the walker lives only on the host.
class LayerNetworkDrawing : public LayerDrawing
{
protected:
  void SetUp() override
  {
    LayerDrawing::SetUp();
    m_clientBuffer.Create(640, 480, 16);
    m_host = MakeLayer(m_backBuffer);
    m_client = MakeLayer(m_clientBuffer);
    m_walker = BuildScene(*m_host);
    BuildScene(*m_client);
    m_client->KillHostOwnedParts();
    s_client = m_client.get();
    CLayerViewMessage::SetCurrentLayerSource([] { return s_client; });
    for (CNetPacket* packet : {&m_packet, &m_nested}) {
      CEntityBase::RegisterNetMessage(*packet);
      CEntityAnimated::RegisterNetMessage(*packet);
      RegisterLayerViewMessage(*packet);
    }
    m_host->SetViewPosition(100.0f, 50.0f);
  }

  // The host's own picture of the view.
  std::vector<std::uint8_t> HostImage()
  {
    CLayer::SetNetworkDrawMode(false);
    return Draw(*m_host);
  }

  // The view message for player 1, received by the client.
  std::vector<std::uint8_t> ClientImageFromMessage()
  {
    CLayer::SetNetworkDrawMode(true);
    m_packet.Reset();
    CRect view;
    m_host->GetBounds(view);
    m_host->WriteNetView(m_packet, view);
    m_clientBuffer.FillBytes(0xAB);
    EXPECT_TRUE(m_packet.ReadAndDispatch(1));
    EXPECT_FALSE(m_packet.HasUnread());
    return Pixels(m_clientBuffer);
  }

  std::vector<std::uint8_t> ClientImageWithoutMessage()
  {
    CLayer::SetNetworkDrawMode(true);
    m_clientBuffer.FillBytes(0xAB);
    EXPECT_TRUE(m_client->DrawView(nullptr));
    return Pixels(m_clientBuffer);
  }

  static inline CLayer* s_client = nullptr;
  CFrame m_clientBuffer;
  std::unique_ptr<CLayer> m_host;
  std::unique_ptr<CLayer> m_client;
  CEntityBase* m_walker = nullptr;
  CNetPacket m_packet;
  CNetPacket m_nested;
};

TEST_F(LayerNetworkDrawing, TheClientDrawsTheHostsImageAndKeepsItWithoutAMessage)
{
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    m_walker->SetPosition(180.0f + 40.0f * static_cast<float>(step), 305.0f);
    const std::vector<std::uint8_t> host = HostImage();
    EXPECT_TRUE(SameImage(ClientImageFromMessage(), host));
    EXPECT_EQ(CLayerSaveData::GetTemporaryPartCount(), 1u);
    EXPECT_TRUE(SameImage(ClientImageWithoutMessage(), host));
    EXPECT_TRUE(m_client->IsDrawnSinceReady());
  }
  EXPECT_EQ(m_client->GetRecord().GetIntViewPosition().x, 100);
}

// On a map smaller than the view the host's clamped view is negative; the
// client clamps it again and must land on the same place, wherever the view
// was asked for, or its picture is drawn shifted.
TEST_F(LayerNetworkDrawing, OnAMapSmallerThanTheViewTheClientDrawsTheHostsPicture)
{
  m_host = MakeLayer(m_backBuffer, 300, 200);
  m_client = MakeLayer(m_clientBuffer, 300, 200);
  s_client = m_client.get();
  for (CLayer* layer : {m_host.get(), m_client.get()}) {
    Place(*layer, new CEntityBase(), kBarrel, 100.0f, 150.0f);
    Place(*layer, new CEntityBase(), kRug, 40.0f, 60.0f);
  }
  PlaceWalker(*m_host, 120.0f, 160.0f);
  const SFloatPair asked[] = {{-10.0f, -10.0f}, {0.0f, 0.0f}, {100.0f, 50.0f}, {-400.0f, 0.0f}};
  for (const SFloatPair& position : asked) {
    SCOPED_TRACE(testing::Message() << "view asked at " << position.x << ", " << position.y);
    m_host->SetViewPosition(position.x, position.y);
    const SIntPair hostView = m_host->GetRecord().GetIntViewPosition();
    EXPECT_LT(hostView.x, 0);
    EXPECT_LT(hostView.y, 0);
    const std::vector<std::uint8_t> host = HostImage();
    EXPECT_TRUE(SameImage(ClientImageFromMessage(), host));
    EXPECT_EQ(m_client->GetRecord().GetIntViewPosition().x, hostView.x);
    EXPECT_EQ(m_client->GetRecord().GetIntViewPosition().y, hostView.y);
  }
}

TEST_F(LayerNetworkDrawing, OnlyPartCreateMessagesAreReadInsideAView)
{
  CLayer::SetNetworkDrawMode(true);
  const std::vector<std::uint8_t> staticsOnly = [&] {
    m_walker->ClearFlags(LayerPartVisible);
    std::vector<std::uint8_t> image = ClientImageFromMessage();
    m_walker->SetFlags(LayerPartVisible);
    return image;
  }();
  EXPECT_EQ(CLayerSaveData::GetTemporaryPartCount(), 0u);
  // A view whose first entry is another view message: the reading ends
  // there, nothing recurses, and only the map's own parts are drawn.
  CRect view;
  m_host->GetBounds(view);
  m_nested.WriteMessageType(&CLayerViewMessage::Get());
  const std::uint32_t length = m_nested.WriteInt(0);
  for (int edge : {view.left, view.top, view.right, view.bottom}) {
    m_nested.WriteShort(static_cast<std::uint16_t>(edge));
  }
  m_nested.WriteShort(2);
  m_host->WriteNetView(m_nested, view);
  m_nested.PatchInt(length, static_cast<std::uint32_t>(m_nested.GetBytes().size() - length - 4));
  m_clientBuffer.FillBytes(0xAB);
  EXPECT_TRUE(m_nested.ReadAndDispatch(1));
  EXPECT_FALSE(m_nested.HasUnread());
  EXPECT_TRUE(SameImage(Pixels(m_clientBuffer), staticsOnly));
  EXPECT_EQ(CLayerSaveData::GetTemporaryPartCount(), 0u);
}

TEST_F(LayerNetworkDrawing, EveryCutOfAViewMessageIsReadSafely)
{
  CLayer::SetNetworkDrawMode(true);
  CRect view;
  m_host->GetBounds(view);
  m_host->WriteNetView(m_packet, view);
  const std::vector<std::uint8_t> whole = m_packet.GetBytes();
  // One type byte, then the length.
  constexpr std::size_t kHeader = 5;
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(testing::Message() << size << " of " << whole.size() << " bytes");
    // As sent, the length runs past the cut; with the length cut too, the
    // view itself ends early.
    m_packet.SetBytes(whole.data(), size);
    EXPECT_FALSE(m_packet.ReadAndDispatch(1));
    if (size >= kHeader) {
      m_packet.SetBytes(whole.data(), size);
      m_packet.PatchInt(1, static_cast<std::uint32_t>(size - kHeader));
      m_packet.ReadAndDispatch(1);
      EXPECT_EQ(m_packet.GetReadPosition(), size);
    }
  }
}

TEST_F(LayerDrawing, AMapNarrowerThanTheViewDrawsOnlyInsideTheGrid)
{
  std::unique_ptr<CLayer> layer = MakeLayer(m_backBuffer, 300, 200);
  Place(*layer, new CEntityBase(), kBarrel, 100.0f, 150.0f);
  Place(*layer, new CEntityBase(), kRug, 40.0f, 60.0f);
  PlaceWalker(*layer, 120.0f, 160.0f);
  layer->SetViewPosition(0.0f, 0.0f);
  const SIntPair position = layer->GetRecord().GetIntViewPosition();
  EXPECT_LT(position.x, 0);
  EXPECT_LT(position.y, 0);
  const std::vector<std::uint8_t> drawn = Draw(*layer);
  // Left of and above the map the back buffer keeps its bytes.
  EXPECT_EQ(m_backBuffer.GetPixelIndex(0, 0), 0xABABu);
  EXPECT_TRUE(SameImage(drawn, DrawReference(*layer)));
  CCellCounterGrid& cells = layer->GetTerrain()->GetCellGrid();
  for (int row = 0; row < cells.GetHeight(); ++row) {
    for (int column = 0; column < cells.GetWidth(); ++column) {
      EXPECT_EQ(cells.GetCell(column, row), 0);
    }
  }
}

} // namespace
