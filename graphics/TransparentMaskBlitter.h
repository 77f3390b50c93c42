#pragma once
// "Transparent Mask": the ordinary sprite and font blitter. Plain frames are
// drawn with the value 0 transparent (8 and 16 bits); run-length frames with
// their opaque, translucent and alpha streams.

#include "graphics/Blitter.h"

class CTransparentMaskBlitter : public CBlitter
{
public:
  // Also completes the span tables before any run-length sprite is drawn.
  CTransparentMaskBlitter();
  ~CTransparentMaskBlitter() override;
};
