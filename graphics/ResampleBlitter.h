#pragma once
// Filtered 16-bit scaling of a whole frame into a whole frame with the
// Mitchell-Netravali cubic (B = C = 1/3), used for the thumbnails of saved
// games. The rectangles only gate the draw: the whole source is resampled
// into the whole destination, a horizontal pass into an intermediate frame,
// then a vertical pass. Weights are not normalised. Contribution lists are
// rebuilt only when a scale or a size changes.

#include "graphics/Blitter.h"

#include <vector>

class CResampleBlitter : public CBlitter
{
public:
  CResampleBlitter();
  ~CResampleBlitter() override;
  bool KeepsSourceSize() const override { return false; }
};

CBlitter& ResampleBlitter();

// The filter kernel K(t).
float MitchellKernel(float t);

struct SResampleContribution {
  int input;
  float weight;
};
// The contribution list of every output for outputs outputs from inputs
// inputs at scale outputs / inputs (exposed for tests).
void BuildResampleContributions(int outputs, int inputs, float scale,
                                std::vector<std::vector<SResampleContribution>>& lists);
