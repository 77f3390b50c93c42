#pragma once
// "Magnify": a magnifying lens. The source is a square lens image; the
// destination pixels under it are redrawn enlarged toward the lens centre,
// then the lens image is drawn over them with the Transparent Mask blitter.
// A source that is not square is only drawn through the Transparent Mask
// blitter. Lens maps are kept per side length until exit.

#include "graphics/Blitter.h"

#include <cstdint>
#include <vector>

class CMagnifyBlitter : public CBlitter
{
public:
  CMagnifyBlitter();
  ~CMagnifyBlitter() override;
};

// The lens map of side c: for every lens pixel j + c * i, the index of the
// lens pixel it shows.
std::vector<std::int32_t> BuildLensMap(int side);
