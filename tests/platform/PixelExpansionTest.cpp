/*
 * Checks the widening of 16-bit pixels to 32 bits: first the plain form against known colours,
 * then the fast form against the plain one.
 */
#include "platform/PixelExpansion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

struct SExpansionCase {
  std::uint16_t rgb565;
  std::uint32_t xrgb8888;
};

TEST(PixelExpansion, WidensEachChannelByRepeatingItsTopBits)
{
  // The top byte is always 0xFF. In 0x8410 red is 16 of 5 bits: 16 * 8, with its top three bits
  // (4) below, gives 0x84, while green is 32 of 6 bits and gives 128 + 2 = 0x82.
  const SExpansionCase cases[] = {
      {0x0000, 0xFF000000}, {0xFFFF, 0xFFFFFFFF}, {0xF800, 0xFFFF0000}, {0x07E0, 0xFF00FF00},
      {0x001F, 0xFF0000FF}, {0x0821, 0xFF080408}, {0x8410, 0xFF848284}, {0x7BEF, 0xFF7B7D7B},
  };
  for (const SExpansionCase& expansion : cases) {
    std::uint32_t plain = 0;
    ExpandRgb565ToXrgb8888Plain(&expansion.rgb565, &plain, 1);
    EXPECT_EQ(plain, expansion.xrgb8888) << std::hex << expansion.rgb565;
  }
}

// Every 16-bit value, with a count that leaves a tail for the plain loop, and
// a guard past the end that must stay untouched.
TEST(PixelExpansion, VectorFormEqualsPlainForm)
{
  // 65541 is no multiple of 4, 8 or 16.
  constexpr int kCount = 65536 + 5;
  std::vector<std::uint16_t> source(kCount);
  for (int i = 0; i < kCount; ++i) {
    source[i] = static_cast<std::uint16_t>(i * 40503);
  }
  // Only the fast form's buffer has the extra guard element.
  std::vector<std::uint32_t> plain(kCount), vector(kCount + 1, 0x12345678u);
  ExpandRgb565ToXrgb8888Plain(source.data(), plain.data(), kCount);
  ExpandRgb565ToXrgb8888(source.data(), vector.data(), kCount);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(vector[i], plain[i]) << "pixel " << i;
  }
  EXPECT_EQ(vector[kCount], 0x12345678u);
}

} // namespace
