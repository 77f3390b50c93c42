#pragma once
// "Normal Scale": the scaling blitter that draws a source rectangle into a
// destination rectangle of any size. Its routines come with the scaling
// routines; until then its table is empty and a draw through it does nothing.

#include "graphics/Blitter.h"

class CNormalScaleBlitter : public CBlitter
{
public:
  ~CNormalScaleBlitter() override;
  bool KeepsSourceSize() const override { return false; }
};
