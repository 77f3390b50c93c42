/*
 * Tests how CSimpleOverlayEffect turns a sequence frame into a draw item and how its state travels
 * in a packet. The fixture writes a sequence file, names it in the global sequence table and
 * points the effect at it by property text; Drawn then asks the effect to file its items and
 * returns them. The network tests write the state, read it back through the message or
 * ReadNetState, and take the parked effect from the global slot. File, table and properties must
 * be set in that order before a frame can be drawn.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/BlitterRegistry.h"
#include "graphics/Sequence.h"
#include "kernel/EntityBase.h"
#include "kernel/SortedPartList.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// The sequence table holds "Glow": three entries at 12.5 frames per second,
// a 6 x 4 sprite with its hot spot at (3, 4), a missing frame, and a 5 x 5
// sprite; and "Absent", which has no file. The effect shows "Glow" 5 pixels
// below its point, on an entity drawn with the offset (50, 80, height 10).
class SimpleOverlayEffectTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    CSequence glow;
    glow.ResetProperties();
    glow.AddFrame(MakeSprite(6, 4, -3, -4, 1));
    glow.AddFrame(nullptr);
    glow.AddFrame(MakeSprite(5, 5, 0, 0, 2));
    glow.SetFramesPerSecond(12.5f);
    ASSERT_TRUE(WriteCacheFile(&glow, "Cache/Sequences/Glow.seq16"));
    // The order fixes the indexes: "Absent" is 0 and "Glow" is 1, and that index is what the
    // property resolves to and what the message carries.
    const char* names[] = {"Absent", "Glow"};
    GetSequenceTable().SetEntries(names, 2);
    m_effect.ResetProperties();
    m_effect.SetPropertyFromText("Overlay Effect", "Glow", nullptr);
    m_effect.SetPropertyFromText("Overlay YOffset", "5", nullptr);
  }

  static CFrame* MakeSprite(int width, int height, int offsetX, int offsetY, std::uint32_t seed)
  {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, width, height, seed);
    frame->SetOffsets(offsetX, offsetY);
    return frame;
  }

  // The items the effect files for the entity, each list in order.
  std::vector<CDrawItem*> Drawn(std::uint32_t drawFlags = 0, const CRect& clip = CRect(0, 0, 640, 480))
  {
    CSortedPartList ground;
    CSortedPartList sorted;
    m_effect.AddDrawItems(m_entity, &ground, &sorted, clip, drawFlags, SDrawOffset{50, 80, 10});
    EXPECT_EQ(ground.GetCount(), 0u);
    // The pointers outlast the two local lists because the filed item is the effect's own draw
    // item. A later call files that same item again, so read the results before drawing anew.
    std::vector<CDrawItem*> items;
    for (CDrawItem* item : sorted) {
      items.push_back(item);
    }
    return items;
  }

  // Declared first, so the screen depth is set before the effect and the entity are built, and the
  // scope ends after both are gone.
  CScreenDepthScope m_screen{16};
  CSimpleOverlayEffect m_effect;
  CEntityBase m_entity;
};

TEST_F(SimpleOverlayEffectTest, FrameCountAndRateOfTheSequence)
{
  EXPECT_EQ(m_effect.GetFrameCount(), 3);
  EXPECT_FLOAT_EQ(m_effect.GetFrameRate(), 12.5f);
  m_effect.SetPropertyFromText("Overlay Effect", "Absent", nullptr);
  EXPECT_EQ(m_effect.GetFrameCount(), 0);
  EXPECT_FLOAT_EQ(m_effect.GetFrameRate(), 0.0f);
  // The effect still holds index 0 from "Absent", but the table now has no entry at all, so the
  // index must be checked against the table and not just used.
  GetSequenceTable().SetEntries(nullptr, 0);
  EXPECT_EQ(m_effect.GetFrameCount(), 0);
  EXPECT_FLOAT_EQ(m_effect.GetFrameRate(), 0.0f);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SimpleOverlayEffectTest, DrawsOnlyAPresentFrameInsideTheSequence)
{
  struct SFrameCase {
    int frame;
    bool drawn;
  };
  // 3 is the frame count; 1 is the missing frame.
  const SFrameCase cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, false}, {300, false}};
  for (const SFrameCase& frameCase : cases) {
    SCOPED_TRACE(frameCase.frame);
    m_effect.SetCurrentFrame(frameCase.frame);
    EXPECT_EQ(Drawn().size(), frameCase.drawn ? 1u : 0u);
  }
  m_effect.SetPropertyFromText("Overlay Effect", "Absent", nullptr);
  m_effect.SetCurrentFrame(0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SimpleOverlayEffectTest, ItemStandsAboveTheEntityAndSortsByItsFoot)
{
  const std::vector<CDrawItem*> items = Drawn();
  ASSERT_EQ(items.size(), 1u);
  // x = 50, y = 80 + 5, height 10: drawn at (50, 75); the 6 x 4 frame with
  // its hot spot at (3, 4) covers (47, 71) to (53, 75).
  const auto* item = static_cast<const CFrameDrawItem*>(items[0]);
  EXPECT_EQ(item, &m_effect.GetDrawItem());
  EXPECT_EQ(item->GetOwner(), &m_entity);
  EXPECT_EQ(item->GetPartner(), nullptr);
  EXPECT_EQ(item->GetX(), 50);
  EXPECT_EQ(item->GetY(), 75);
  // The sort uses the ground position 85 and not the raised 75: (4 + 85) * 8 = 712. Height lifts
  // the picture without moving it behind or in front of its neighbours.
  EXPECT_EQ(item->GetDepthKey(), (4 + 85) * 8);
  CRect rect;
  item->GetRect(rect);
  EXPECT_EQ(rect, CRect(47, 71, 53, 75));
  EXPECT_EQ(item->GetImage(), GetSequenceTable().GetSequence(1)->GetFrame(0));
  EXPECT_EQ(item->GetBlitter(), &TransparentMaskBlitter());
  EXPECT_FLOAT_EQ(item->GetOpacity(), 1.0f);
  EXPECT_FALSE(item->HasEffects());
  EXPECT_TRUE(item->IsPerFrame());
  EXPECT_TRUE(item->IsShadow());
  EXPECT_FALSE(item->IsHiddenPart());
}

TEST_F(SimpleOverlayEffectTest, NothingWhenTheFrameOnlyTouchesTheClip)
{
  // The frame covers (47, 71) to (53, 75).
  EXPECT_TRUE(Drawn(0, CRect(53, 0, 100, 100)).empty());
  EXPECT_TRUE(Drawn(0, CRect(0, 75, 100, 100)).empty());
  // Right and bottom are exclusive, so clips starting at 53 or 75 miss the frame, while this one
  // shares exactly the pixel (52, 74) with it.
  EXPECT_EQ(Drawn(0, CRect(52, 74, 100, 100)).size(), 1u);
}

TEST_F(SimpleOverlayEffectTest, AReceivedOffsetBeyondThirtyTwoBitsDrawsNothing)
{
  // The clip spans the whole 32-bit range, so an empty result can't come from clipping.
  const CRect everywhere(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max());
  for (std::int32_t yOffset : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(yOffset);
    CNetPacket packet;
    // Built by hand in the layout of WriteNetState without a type: the sequence index, the frame
    // and a four-byte offset. The largest offset overflows as soon as 80 is added; the smallest
    // still fits as a y, but its depth key, eight times as far out, does not.
    packet.WriteByte(1);
    packet.WriteByte(0);
    packet.WriteInt(static_cast<std::uint32_t>(yOffset));
    ASSERT_TRUE(m_effect.ReadNetState(packet));
    EXPECT_TRUE(Drawn(0, everywhere).empty());
  }
  // Far, yet within 32 bits once placed: drawn where it stands.
  m_effect.SetPropertyFromText("Overlay YOffset", "100000000", nullptr);
  const std::vector<CDrawItem*> items = Drawn(0, everywhere);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetY(), 100000070);
  EXPECT_EQ(items[0]->GetDepthKey(), (4 + 100000080) * 8);
}

TEST_F(SimpleOverlayEffectTest, EditorDrawShowsHiddenEntitiesHalfOpaque)
{
  struct SEditorCase {
    const char* name;
    std::uint32_t entityFlags;
    std::uint32_t drawFlags;
    float opacity;
    bool hiddenPart;
  };
  const std::uint32_t shown = LayerPartVisible | LayerPartActive;
  // Bit 1 of the draw flags makes an editor draw. Only then does a missing visible or active bit
  // halve the opacity, and only then does the out-of-date placement flag mark the item as a hidden
  // part.
  const SEditorCase cases[] = {
      {"play, hidden", 0, 0, 1.0f, false},
      {"play, hidden part flag", shown | LayerPartPlacementOutOfDate, 0, 1.0f, false},
      {"editor, not visible", LayerPartActive, 1, 0.5f, false},
      {"editor, not active", LayerPartVisible, 1, 0.5f, false},
      {"editor, shown", shown, 1, 1.0f, false},
      {"editor, hidden part flag", shown | LayerPartPlacementOutOfDate, 1, 1.0f, true},
      {"high draw flags are no editor draw", 0, 0x100, 1.0f, false},
  };
  for (const SEditorCase& editorCase : cases) {
    SCOPED_TRACE(editorCase.name);
    // The entity is shared by the cases, so the flags of the one before have to go first.
    m_entity.ClearFlags(0xFFFFFFFF);
    m_entity.SetFlags(editorCase.entityFlags);
    const std::vector<CDrawItem*> items = Drawn(editorCase.drawFlags);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<const CFrameDrawItem*>(items[0])->GetOpacity(), editorCase.opacity);
    EXPECT_EQ(items[0]->IsHiddenPart(), editorCase.hiddenPart);
  }
}

TEST_F(SimpleOverlayEffectTest, StateArrivesThroughItsMessageWithTheFrameInAByte)
{
  struct SStateCase {
    int frame;
    const char* yOffset;
    int arrivingFrame;
    int arrivingYOffset;
  };
  // The frame keeps only its low byte: 300 - 256 = 44 and -1 becomes 255. The offset travels as a
  // full signed integer, so 300 and -300 arrive unchanged.
  const SStateCase cases[] = {{300, "300", 44, 300}, {255, "-300", 255, -300}, {-1, "0", 255, 0}};
  for (const SStateCase& stateCase : cases) {
    SCOPED_TRACE(stateCase.frame);
    m_effect.SetCurrentFrame(stateCase.frame);
    m_effect.SetPropertyFromText("Overlay YOffset", stateCase.yOffset, nullptr);
    CNetPacket packet;
    CSimpleOverlayEffect::RegisterNetMessage(packet);
    ASSERT_TRUE(m_effect.WriteNetState(packet, true));
    // One byte of message type, one of sequence index, one of frame and four of offset.
    EXPECT_EQ(packet.GetBytes().size(), 7u);

    // Reading the type consumes the first byte and finds the registered message; Receive then
    // reads the other six and parks a new effect, which the test takes and has to delete.
    CNetMessage* message = packet.ReadMessageType();
    ASSERT_EQ(message, &CSimpleOverlayEffect::GetNetMessage());
    ASSERT_TRUE(message->Receive(packet, 0));
    CRenderEffect* received = TakeReceivedRenderEffect();
    auto* overlay = dynamic_cast<CSimpleOverlayEffect*>(received);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetOverlayEffect(), 1);
    EXPECT_EQ(overlay->GetCurrentFrame(), stateCase.arrivingFrame);
    EXPECT_EQ(overlay->GetOverlayYOffset(), stateCase.arrivingYOffset);
    delete received;
  }
}

TEST_F(SimpleOverlayEffectTest, ShortStateParksNothingAndChangesNothing)
{
  m_effect.SetCurrentFrame(2);
  // Frame and offset differ from the defaults, so a state applied in part would show in the checks
  // below.
  m_effect.SetPropertyFromText("Overlay YOffset", "-7", nullptr);
  CNetPacket whole;
  m_effect.WriteNetState(whole, false);
  const std::vector<std::uint8_t> bytes = whole.GetBytes();
  ASSERT_EQ(bytes.size(), 6u);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    CNetPacket packet;
    packet.SetBytes(bytes.data(), length);
    EXPECT_FALSE(CSimpleOverlayEffect::ReceiveNetMessage(packet));
    EXPECT_EQ(TakeReceivedRenderEffect(), nullptr);

    CSimpleOverlayEffect target;
    target.ResetProperties();
    // The first read may have moved through the packet, so the same cut bytes are loaded again.
    packet.SetBytes(bytes.data(), length);
    EXPECT_FALSE(target.ReadNetState(packet));
    // At length 5 the index and the frame have arrived whole, yet neither may be applied: the
    // state is taken completely or not at all.
    EXPECT_EQ(target.GetOverlayEffect(), 0);
    EXPECT_EQ(target.GetCurrentFrame(), 0);
    EXPECT_EQ(target.GetOverlayYOffset(), 0);
  }
}

} // namespace
