#pragma once
// "Magnify": the scaling blitter that draws a source rectangle enlarged into
// a larger destination rectangle. Its routines come with the scaling
// routines; until then its table is empty and a draw through it does nothing.

#include "graphics/Blitter.h"

class CMagnifyBlitter : public CBlitter
{
public:
  ~CMagnifyBlitter() override;
  bool KeepsSourceSize() const override { return false; }
};
