#pragma once
// "Levels/<name>.qop": a map of plain ground of the size in pixels, no parts.

#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Kit
{
inline void WriteEmptyMap(const char* name, int width, int height)
{
  std::filesystem::create_directories("Levels");
  CLayer layer;
  layer.GetRecord().SetSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  ASSERT_TRUE(layer.WriteTextFile((std::string("Levels/") + name + ".qop").c_str()));
}
} // namespace Kit
