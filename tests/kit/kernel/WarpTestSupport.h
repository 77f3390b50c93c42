#pragma once
// What the warp and polygon tests share: animated textures written into the
// test's folder as sequence cache files of random texture frames.

#include "kit/kernel/TerrainTestSupport.h"

#include "graphics/Frame.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace WarpTest
{

// "Cache/Animated Textures/<name>.<extension>": frames painted as
// RandomTexture(depth, first + i), at the rate.
inline void WriteAnimatedTexture(const char* name, int frames, unsigned first, float rate, int depth,
                                 const char* extension)
{
  CSequence sequence;
  sequence.ResetProperties();
  for (int i = 0; i < frames; ++i) {
    auto* frame = new CFrame();
    TerrainTest::RandomTexture(depth, first + static_cast<unsigned>(i))(*frame);
    sequence.AddFrame(frame);
  }
  sequence.SetFramesPerSecond(rate);
  ASSERT_TRUE(WriteCacheFile(&sequence, (std::string("Cache/Animated Textures/") + name + "." + extension).c_str()));
}

} // namespace WarpTest
