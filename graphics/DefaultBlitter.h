#pragma once
// The unnamed blitter of plain copies and depth conversions between 8, 16,
// 24 and 32 bits, and of byte-run sources drawn into plain frames.

#include "graphics/Blitter.h"

class CDefaultBlitter : public CBlitter
{
public:
  // Registers its routines; the MMX choice of the 16-bit byte-run copy is
  // made here, once.
  CDefaultBlitter();
  ~CDefaultBlitter() override;
};

// The one default copy blitter.
CBlitter& DefaultBlitter();
