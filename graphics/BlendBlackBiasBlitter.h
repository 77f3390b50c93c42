#pragma once
// "Blend Black Bias": sprites whose dark parts let the background through
// (glows, smoke, light). At 8 bits through the black-bias blend table held
// in the palette value; at 16 bits through per-pixel alpha of run-length
// frames. Also holds the 16-bit packed-run routine.

#include "graphics/Blitter.h"

class CBlendBlackBiasBlitter : public CBlitter
{
public:
  CBlendBlackBiasBlitter();
  ~CBlendBlackBiasBlitter() override;
};
