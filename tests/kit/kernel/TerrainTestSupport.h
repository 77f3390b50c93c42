#pragma once
// A ground-texture table whose frames are made in memory by name, and small
// helpers for terrain tests.

#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/PlasmaTileMap.h"

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

class CMemoryTextureTable : public CFrameTable
{
public:
  using Painter = std::function<void(CFrame&)>;

  CMemoryTextureTable() { SetGroundTextureTableForTesting(this); }
  ~CMemoryTextureTable() override
  {
    SetGroundTextureTableForTesting(nullptr);
    DeleteObjects();
  }

  // Entries in the order given, each painted on its first use.
  void SetTextures(const std::vector<std::pair<std::string, Painter>>& textures)
  {
    std::vector<const char*> names;
    for (const auto& [name, painter] : textures) {
      m_painters[name] = painter;
      names.push_back(name.c_str());
    }
    SetEntries(names.data(), static_cast<int>(names.size()));
  }

  CPersistentObject* Load(const char*, const char* name, CPersistentObject** entryObject) override
  {
    auto* frame = new CPersistentFrame();
    if (entryObject != nullptr) {
      *entryObject = frame;
    }
    const auto painter = m_painters.find(name);
    if (painter != m_painters.end()) {
      painter->second(*frame);
    }
    return frame;
  }

private:
  std::map<std::string, Painter> m_painters;
};

namespace TerrainTest
{

// A 128 x 128 texture of random pixels at the depth.
inline CMemoryTextureTable::Painter RandomTexture(int depth, unsigned seed, int size = 128)
{
  return [=](CFrame& frame) {
    frame.Create(size, size, depth);
    std::mt19937 random(seed);
    std::uint8_t* pixels = frame.GetPixelData();
    const int bytes = size * size * frame.GetBytesPerPixel();
    for (int i = 0; i < bytes; ++i) {
      pixels[i] = static_cast<std::uint8_t>(random());
    }
  };
}

// A 128 x 128 8-bit texture of one value.
inline CMemoryTextureTable::Painter PlainTexture8(std::uint8_t value)
{
  return [=](CFrame& frame) {
    frame.Create(128, 128, 8);
    frame.FillBytes(value);
  };
}

// The terrain the drawing tests share: the first textures of the table and,
// at every corner, an elevation from 20 to 239 and a seed drawn from one
// generator seeded 7, so that every terrain of the same size is the same
// (a host's and a client's layer match); blended.
inline void SeedTerrain(CPlasmaTileMap& terrain, CFrameTable& textures, int textureCount)
{
  terrain.GetTextures().Resize(textureCount);
  for (int i = 0; i < textureCount; ++i) {
    terrain.GetTextures().CopyEntry(i, textures, i);
  }
  std::mt19937 random(7);
  for (int y = 0; y < terrain.GetCornersDown(); ++y) {
    for (int x = 0; x < terrain.GetCornersAcross(); ++x) {
      terrain.GetElevationFrame().PutPixel8(x, y, static_cast<std::uint8_t>(20 + random() % 220));
      terrain.GetSeedFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random()));
    }
  }
  terrain.Blend(0);
}

inline std::uint32_t Pixel(CFrame& frame, int x, int y)
{
  return frame.GetPixelIndex(x, y);
}

} // namespace TerrainTest
