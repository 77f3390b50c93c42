#pragma once
// "Overlap Blit": shows how often each pixel is drawn over. The source's
// colours are ignored: every destination pixel the source covers steps to the
// next colour of a fixed chain (base, four steps, white), so that areas drawn
// many times stand out. The step tables are built at the first lookup
// through this blitter (the 8-bit one once the game palette is there).

#include "graphics/Blitter.h"

#include <cstdint>

class COverlapBlitBlitter : public CBlitter
{
public:
  COverlapBlitBlitter();
  ~COverlapBlitBlitter() override;
  BlitRoutine FindRoutine(const CFrameInterface& source, const CFrameInterface& dest) override;
};

// The step tables: the next colour of a destination pixel, by its low byte
// (16 bits) or its palette index (8 bits). Built by the first FindRoutine.
const std::uint16_t* GetOverlapStepTable16();
const std::uint8_t* GetOverlapStepTable8();
