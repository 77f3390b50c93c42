#pragma once
// A texture table of three random 128 x 128 16-bit textures, "A", "B" and
// "C", made in memory when they load (each seeded by its name's first
// letter, so that every benchmark draws the same ground).

#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"

#include <cstdint>
#include <random>

class CBenchTextureTable : public CFrameTable
{
public:
  explicit CBenchTextureTable(const char* folder = "") : CFrameTable(nullptr, folder)
  {
    const char* names[] = {"A", "B", "C"};
    SetEntries(names, 3);
  }
  CPersistentObject* Load(const char*, const char* name, CPersistentObject** entryObject) override
  {
    auto* frame = new CPersistentFrame();
    *entryObject = frame;
    frame->Create(128, 128, 16);
    std::mt19937 random(static_cast<unsigned>(name[0]));
    for (int i = 0; i < 128 * 128 * 2; ++i) {
      frame->GetPixelData()[i] = static_cast<std::uint8_t>(random());
    }
    return frame;
  }
};
