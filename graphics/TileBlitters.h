#pragma once
// The two blitters that fill a destination rectangle by repeating a source,
// for backgrounds and ground textures. The source rectangle's left and top
// say where inside the tile the first destination pixel is taken; its size
// does not matter (the frame clips only the destination). Every destination
// pixel is written, no value is transparent and alpha is not consulted.
// Routines: 8 to 8, 16 to 16 and 24 to 24, plain.

#include "graphics/Blitter.h"

// Repeats a source of any size by wrapping its coordinates; the start
// position is taken modulo the source's size.
class CWrapTileBlitter : public CBlitter
{
public:
  CWrapTileBlitter();
  ~CWrapTileBlitter() override;
  bool TilesSource() const override { return true; }
};

// Repeats the first 2^wb x 2^hb pixels of a source (wb, hb its width and
// height bits) by masking the coordinates.
class CMaskedTileBlitter : public CBlitter
{
public:
  CMaskedTileBlitter();
  ~CMaskedTileBlitter() override;
  bool TilesSource() const override { return true; }
};

CBlitter& WrapTileBlitter();
CBlitter& MaskedTileBlitter();
