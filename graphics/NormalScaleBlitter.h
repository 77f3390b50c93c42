#pragma once
// "Normal Scale": nearest-neighbour scaling of the whole source onto the
// destination rectangle (8 to 8, 8 to 16 through the game palette's colour
// table, 16 to 16). No value is transparent; alpha does not change the
// drawing.

#include "graphics/Blitter.h"

class CNormalScaleBlitter : public CBlitter
{
public:
  CNormalScaleBlitter();
  ~CNormalScaleBlitter() override;
  bool KeepsSourceSize() const override { return false; }
};

// The 16.16 step that maps size outputs onto sourceSize inputs:
// floor(sourceSize * 65536 / size), lowered by 2 while size outputs would
// run past the source.
std::uint32_t ScaleStep(int sourceSize, int size);
