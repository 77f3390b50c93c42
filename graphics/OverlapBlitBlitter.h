#pragma once
// "Overlap Blit": shows how often each pixel is drawn over. Its colour chain
// and routines come with the overdraw view; until then its table is empty and
// a draw through it does nothing.

#include "graphics/Blitter.h"

class COverlapBlitBlitter : public CBlitter
{
public:
  ~COverlapBlitBlitter() override;
};
