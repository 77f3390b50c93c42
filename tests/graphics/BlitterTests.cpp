/*
 * Checks how a blitter finds a drawing routine for a pair of frames and what a draw reports when
 * it finds none. A routine is added under four numbers. FindRoutine looks one up from the source
 * and destination frames, and DrawFrame then runs it. The registry tests cover a shared table that
 * gives five blitters fixed names and positions. Two settings outlive a single call, the draw
 * counter and the MMX override, so the tests that use them set or reset them themselves.
 */
#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/BlendBlackBiasBlitter.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/TransparentMaskBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{

// Adds no routines of its own, so a test decides exactly what the table holds.
class CEmptyBlitter : public CBlitter
{
};

int g_drawCalls = 0;
// Only the address matters: it must lose its place to CountingRoutine, and a draw that still
// reached it would leave the counter at 0.
void CountingRoutinePlaceholder(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*) {}
void CountingRoutine(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitter*)
{
  ++g_drawCalls;
}

TEST(Blitter, EmptyTableFindsNothingAndDrawsNothing)
{
  CEmptyBlitter blitter;
  CFrame source, dest;
  source.Create(4, 4, 16);
  source.FillBytes(0x55);
  dest.Create(4, 4, 16);
  EXPECT_EQ(blitter.FindRoutine(source, dest), nullptr);
  EXPECT_FALSE(dest.DrawFrame(&source, 0, 0, &blitter)) << "nothing was drawn";
  // 4 x 4 pixels of two bytes are 32 bytes. Nothing fills the destination beforehand, so this also
  // relies on Create leaving the pixels zero.
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(dest.GetPixelData()[i], 0);
  }
}

// A packed-run sprite (the form loaded pictures take at 16 bits) is drawn by
// the sprite blitter; the plain copy blitter has no routine for it, and the
// draw says so instead of reporting success.
TEST(Blitter, ADrawReportsWhetherTheBlitterHadARoutine)
{
  CFrame sprite;
  GraphicsTest::MakePackedSprite16(sprite, 8, 6, 11);
  const struct {
    const char* name;
    CBlitter* blitter;
    bool drawn;
  } cases[] = {{"default copy", &DefaultBlitter(), false}, {"Transparent Mask", &TransparentMaskBlitter(), true}};
  for (const auto& blitCase : cases) {
    SCOPED_TRACE(blitCase.name);
    CFrame dest;
    dest.Create(8, 6, 16);
    dest.FillBytes(0x11);
    EXPECT_EQ(dest.DrawFrame(&sprite, -sprite.GetOffsetX(), -sprite.GetOffsetY(), blitCase.blitter), blitCase.drawn);
    bool changed = false;
    for (int i = 0; i < 8 * 6 * 2; ++i) {
      changed = changed || dest.GetPixelData()[i] != 0x11;
    }
    // The return value and the pixels must agree: a draw that reports false leaves all 96 bytes at
    // 0x11.
    EXPECT_EQ(changed, blitCase.drawn);
  }
}

TEST(Blitter, AddingAnExistingKeyReplacesAndTheCacheScansOnce)
{
  CEmptyBlitter blitter;
  blitter.AddRoutine(16, 0, 16, 0, CountingRoutinePlaceholder);
  blitter.AddRoutine(16, 0, 16, 0, CountingRoutine);
  // Both calls pass the same four numbers, so the second replaces the routine and adds no entry.
  EXPECT_EQ(blitter.GetRoutines().size(), 1u);
  CFrame a, b;
  a.Create(2, 2, 16);
  b.Create(2, 2, 16);
  EXPECT_EQ(blitter.FindRoutine(a, b), &CountingRoutine);
  EXPECT_EQ(blitter.FindRoutine(a, b), &CountingRoutine);
  // Two equal lookups but one scan: the second answer has to come from the cache.
  EXPECT_EQ(blitter.GetTableScanCount(), 1u);
  g_drawCalls = 0;
  b.DrawFrame(&a, 0, 0, &blitter);
  EXPECT_EQ(g_drawCalls, 1);
}

TEST(Blitter, AlphaGivesRoundedLevelsAndIsClamped)
{
  CEmptyBlitter blitter;
  EXPECT_EQ(blitter.GetLevel(), 255);
  // The level is alpha times 255, rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so 64.
  // Values outside 0 to 1 are clamped first.
  const std::pair<float, int> cases[] = {{0.5f, 128}, {1.0f, 255}, {0.0f, 0}, {0.25f, 64}, {-3.0f, 0}, {7.0f, 255}};
  for (const auto& [alpha, level] : cases) {
    blitter.SetAlpha(alpha);
    EXPECT_EQ(blitter.GetLevel(), level) << alpha;
    EXPECT_GE(blitter.GetAlpha(), 0.0f);
    EXPECT_LE(blitter.GetAlpha(), 1.0f);
  }
  // NaN compares false with every number, so a clamp made of plain comparisons can let it through;
  // the level must still be 0.
  blitter.SetAlpha(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(blitter.GetLevel(), 0);
}

TEST(Blitter, AlphaBytesRoundTrip)
{
  CEmptyBlitter a, b;
  a.SetAlpha(0.3f);
  std::uint8_t bytes[4];
  a.WriteAlphaBytes(bytes);
  b.ReadAlphaBytes(bytes);
  // Exact equality is meant: the four bytes must carry the float without rounding.
  EXPECT_EQ(b.GetAlpha(), a.GetAlpha());
  EXPECT_EQ(b.GetLevel(), a.GetLevel());
}

TEST(BlitterRegistry, HoldsExactlyTheFiveNamedBlittersInOrder)
{
  CBlitterRegistry& registry = GetBlitterRegistry();
  ASSERT_EQ(registry.GetCount(), 5);
  const char* names[] = {"Blend Black Bias", "Magnify", "Normal Scale", "Overlap Blit", "Transparent Mask"};
  CBlitter* blitters[] = {&BlendBlackBiasBlitter(), &MagnifyBlitter(), &NormalScaleBlitter(), &OverlapBlitBlitter(),
                          &TransparentMaskBlitter()};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(registry.GetName(i), names[i]);
    EXPECT_EQ(registry.GetData(i), blitters[i]);
    EXPECT_EQ(registry.FindData(blitters[i]), i);
  }
  // The lookup ignores case: the entry is stored as "Transparent Mask".
  EXPECT_EQ(registry.Find("transparent mask"), 4);
  EXPECT_EQ(registry.Find("Magnify", 1), 1);
  EXPECT_EQ(registry.Find("Nothing"), -1);
  EXPECT_EQ(registry.GetName(5), nullptr);
  EXPECT_EQ(registry.FindData(&DefaultBlitter()), -1);
  EXPECT_EQ(dynamic_cast<CTransparentMaskBlitter*>(registry.GetData(4)) != nullptr, true);
  EXPECT_EQ(dynamic_cast<CBlendBlackBiasBlitter*>(registry.GetData(0)) != nullptr, true);
}

TEST(BlitterRegistryDeathTest, UnknownNameIsFatal)
{
  // The call ends the process, so it runs in a child process and the exit code is checked there.
  EXPECT_EXIT(GetBlitterRegistry().FindOrFatal("No Such Blitter"), testing::ExitedWithCode(255), "");
}

TEST(Blitter, RegistryIsFilledBySeparateRegistration)
{
  CBlitterRegistry registry;
  RegisterNamedBlitters(registry);
  EXPECT_EQ(registry.GetCount(), 5);
  // A second registry holds pointers to the same shared blitter objects, not objects of its own.
  EXPECT_EQ(registry.GetData(0), &BlendBlackBiasBlitter());
}

TEST(Blitter, MmxChoiceFollowsTheFeatureTest)
{
  OverrideHasMmx(false);
  CTransparentMaskBlitter plain;
  OverrideHasMmx(true);
  CTransparentMaskBlitter vector;
  // The override is gone before either lookup, so the routines can differ only if each blitter
  // made its choice while it was constructed.
  ResetHasMmxOverride();
  CFrame packed, dest;
  packed.Create(1, 1, 16);
  packed.SetEncoding(4);
  dest.Create(1, 1, 16);
  EXPECT_NE(plain.FindRoutine(packed, dest), vector.FindRoutine(packed, dest));
  EXPECT_EQ(HasMmx(), HasMmx());
}

} // namespace
