#pragma once
// A ground-texture table of one texture, "Lava", 128 x 128 at 16 bits, that
// hurts 8 points a second of the "Unavoidable" damage type: enough terrain
// for the tests of ground damage.

#include "graphics/FrameTable.h"
#include "kernel/map/GroundTextureFrame.h"

class CLavaTable : public CFrameTable
{
public:
  CLavaTable()
  {
    const char* names[] = {"Lava"};
    SetEntries(names, 1);
  }
  ~CLavaTable() override { DeleteObjects(); }
  CPersistentObject* Load(const char*, const char*, CPersistentObject** entryObject) override
  {
    auto* frame = new CGroundTextureFrame();
    frame->ResetProperties();
    frame->SetPropertyFromText("Damage", "8", nullptr);
    frame->SetPropertyFromText("Damage Type", "Unavoidable", nullptr);
    frame->Create(128, 128, 16);
    frame->FillBytes(0);
    if (entryObject != nullptr) {
      *entryObject = frame;
    }
    return frame;
  }
};
