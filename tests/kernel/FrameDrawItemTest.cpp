/*
 * Tests how a draw item puts its image on a target: where the blit lands, which effects are called
 * around it, the outline and the pixel test. Effects and target write into one shared log, so
 * hooks and blit can be compared as a single ordered list, each with the blend level in force at
 * that moment. Image points are relative to the image's hot spot, and adding the item's position
 * turns them into target or map points.
 */
#include "kit/kernel/EffectListEntity.h"

#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct SEvent {
  std::string what;
  // Compared exactly, so the tests use levels such as 0.25 and 0.5 that a float holds without
  // rounding.
  float level;
  bool operator==(const SEvent&) const = default;
};

// GoogleTest finds this through the namespace of SEvent, so it has to stay beside the type for
// failures to print readable events.
void PrintTo(const SEvent& event, std::ostream* out)
{
  *out << event.what << " at " << event.level;
}

// Notes each hook with the blend level its item's blitter has at that moment.
class CRecordingEffect : public CRenderEffect
{
public:
  CRecordingEffect(std::string name, std::vector<SEvent>& log, const CFrameDrawItem*& expectedItem)
      : m_name(std::move(name)), m_log(log), m_expectedItem(expectedItem)
  {
  }
  bool WriteNetState(CNetPacket&, bool) override { return false; }
  bool ReadNetState(CNetPacket&) override { return true; }
  void BeginFrameDraw(CFrameDrawItem& item) override { Note("begin " + m_name, item); }
  void EndFrameDraw(CFrameDrawItem& item) override { Note("end " + m_name, item); }
  void AddDrawItems(CEntityBase&, CSortedPartList*, CSortedPartList*, const CRect&, std::uint32_t,
                    const SDrawOffset&) override
  {
  }

private:
  void Note(const std::string& what, CFrameDrawItem& item)
  {
    // Comparing addresses shows that the hook gets the very item being drawn and not a copy.
    EXPECT_EQ(&item, m_expectedItem);
    // The level has to be read inside the hook, because Draw puts it back before returning.
    m_log.push_back({what, item.GetBlitter()->GetAlpha()});
  }

  std::string m_name;
  // The log and the expected item are references to locals of the test, which must be declared
  // before the effect so that they outlive it.
  std::vector<SEvent>& m_log;
  const CFrameDrawItem*& m_expectedItem;
};

// A target that notes every blit with its rectangles and the blend level.
class CBlitLogFrame : public CProxyFrame
{
public:
  CBlitLogFrame(CFrameInterface* frame, std::vector<SEvent>& log) : CProxyFrame(frame), m_log(log) {}
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override
  {
    m_log.push_back({"blit", blitter->GetAlpha()});
    m_source = source;
    m_sourceRect = sourceRect;
    m_destRect = destRect;
    // The wrapped frame still does the real blit.
    return CProxyFrame::Blit(source, sourceRect, destRect, blitter);
  }

  CFrameInterface* m_source = nullptr;
  CRect m_sourceRect;
  CRect m_destRect;

private:
  std::vector<SEvent>& m_log;
};

// An 8 x 6 plain 16-bit image with its hot spot at (4, 6): image point
// (x, y) is pixel (x + 4, y + 6). Only pixel (2, 3), image point (-2, -3),
// is opaque.
class FrameDrawItemTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_image.Create(8, 6, 16);
    // The offsets are the image point of pixel (0, 0), which is the hot spot negated.
    m_image.SetOffsets(-4, -6);
    *reinterpret_cast<std::uint16_t*>(m_image.GetPixelAddress(2, 3)) = 0xFFFF;
    m_target.Create(64, 64, 16);
    // The clip is in image points and covers the left half, 4 wide and 6 high.
    m_item.SetImage(&m_image, CRect(-4, -6, 0, 0));
    m_item.SetPosition(100, 200);
    // This blitter is shared, so a level left on it would reach later drawing; the tests check
    // that it is back at 1 after Draw.
    m_item.SetBlitter(&DefaultBlitter());
  }

  CFrame m_image;
  CFrame m_target;
  CFrameDrawItem m_item;
};

TEST_F(FrameDrawItemTest, EffectsWrapTheBlitInListOrderThenReverseAtTheItemsLevel)
{
  std::vector<SEvent> log;
  const CFrameDrawItem* item = &m_item;
  CRecordingEffect first("first", log, item);
  CRecordingEffect second("second", log, item);
  CEffectListEntity entity;
  entity.AddEffect(&first);
  entity.AddEffect(&second);
  m_item.SetOwner(&entity);
  m_item.SetEffects(true);
  m_item.SetOpacity(0.25f);
  m_item.SetPosition(10, 20);
  CBlitLogFrame target(&m_target, log);

  m_item.Draw(&target);

  // The first begin and the last end both see 0.25, so the level is set before the hooks start and
  // put back after they finish.
  const std::vector<SEvent> expected = {
      {"begin first", 0.25f}, {"begin second", 0.25f}, {"blit", 0.25f}, {"end second", 0.25f}, {"end first", 0.25f}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(DefaultBlitter().GetAlpha(), 1.0f);
  EXPECT_EQ(target.m_source, &m_image);
  EXPECT_EQ(target.m_sourceRect, CRect(-4, -6, 0, 0));
  // The clip moved by the position: (-4 + 10, -6 + 20) to (0 + 10, 0 + 20).
  EXPECT_EQ(target.m_destRect, CRect(6, 14, 10, 20));
  CRect rect;
  m_item.GetRect(rect);
  EXPECT_EQ(rect, CRect(6, 14, 10, 20));
}

TEST_F(FrameDrawItemTest, OnlyAnEntityOwnerWithTheEffectsFlagGetsItsEffectsCalled)
{
  struct SOwnerCase {
    const char* name;
    bool entityOwner;
    bool plainOwner;
    bool effects;
  };
  // Each row fails a condition for calling the hooks, yet the blit must still happen at the item's
  // opacity.
  const SOwnerCase cases[] = {{"part that is not an entity", false, true, true},
                              {"no owner", false, false, true},
                              {"entity, effects flag clear", true, false, false}};
  for (const SOwnerCase& ownerCase : cases) {
    SCOPED_TRACE(ownerCase.name);
    std::vector<SEvent> log;
    const CFrameDrawItem* item = &m_item;
    CRecordingEffect effect("effect", log, item);
    CEffectListEntity entity;
    entity.AddEffect(&effect);
    CLayerPart part;
    // Entity and part are new in each pass, so the item needs its owner set again. The cast gives
    // both branches the same pointer type.
    m_item.SetOwner(ownerCase.entityOwner ? static_cast<CLayerPart*>(&entity)
                                          : (ownerCase.plainOwner ? &part : nullptr));
    m_item.SetEffects(ownerCase.effects);
    m_item.SetOpacity(0.5f);
    CBlitLogFrame target(&m_target, log);
    m_item.Draw(&target);
    EXPECT_EQ(log, (std::vector<SEvent>{{"blit", 0.5f}}));
    EXPECT_EQ(DefaultBlitter().GetAlpha(), 1.0f);
  }
}

TEST_F(FrameDrawItemTest, OutlineIsOfTheWholeImageAtTheItemsPosition)
{
  // Only the left half shows, yet the outline is the image's: its box from
  // (20 - 4, 30 - 6) to (20 + 4, 30).
  m_item.SetImage(&m_image, CRect(-4, -6, 0, 0));
  m_item.SetPosition(20, 30);
  const CColor white(255, 255, 255, 255);
  m_item.DrawOutline(&m_target, &white);
  auto set = [&](int x, int y) { return m_target.GetPixelIndex(x, y) != 0; };
  EXPECT_TRUE(set(16, 24));
  // The right edge is 20 + 4 = 24; an outline of the clip alone would end at 20.
  EXPECT_TRUE(set(24, 24));
  EXPECT_TRUE(set(24, 30));
  EXPECT_FALSE(set(15, 24));
  EXPECT_FALSE(set(20, 27));
}

TEST_F(FrameDrawItemTest, PixelTestTakesMapPointsAndSubtractsThePositionOnce)
{
  struct SHitCase {
    const char* name;
    // The right edge is exclusive: a clip that ends at -2 leaves out the opaque pixel at x = -2.
    CRect clip;
    int x, y;
    bool hit;
  };
  // The opaque pixel is image point (-2, -3), map point (98, 197).
  const SHitCase cases[] = {
      {"opaque pixel", CRect(-4, -6, 0, 0), 98, 197, true},
      {"transparent pixel beside it", CRect(-4, -6, 0, 0), 99, 197, false},
      {"transparent pixel below it", CRect(-4, -6, 0, 0), 98, 198, false},
      {"the point already made relative", CRect(-4, -6, 0, 0), -2, -3, false},
      {"opaque pixel outside the clip", CRect(-4, -6, -2, 0), 98, 197, false},
      {"far point", CRect(-4, -6, 0, 0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false},
  };
  for (const SHitCase& hitCase : cases) {
    SCOPED_TRACE(hitCase.name);
    m_item.SetImage(&m_image, hitCase.clip);
    // With the item at (100, 200), 98 - 100 = -2 and 197 - 200 = -3 reach the opaque pixel. The
    // point (-2, -3) becomes (-102, -203) and misses, but would hit if the position were not
    // subtracted. In the far row the smallest int less 100 does not fit an int, and the answer
    // must still be a miss.
    EXPECT_EQ(m_item.HitTest(hitCase.x, hitCase.y), hitCase.hit);
  }
}

} // namespace
