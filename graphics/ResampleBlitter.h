#pragma once
// Filtered 16-bit scaling of a whole frame into a whole frame with the
// Mitchell-Netravali cubic (B = C = 1/3), used for the thumbnails of saved
// games. The rectangles only gate the draw: the whole source is resampled
// into the whole destination, a horizontal pass into an intermediate frame,
// then a vertical pass. Weights are not normalised. Contribution lists are
// rebuilt only when a scale or a size changes. The blitter draws with the
// SSE2 form, which gives the plain form's results bit for bit.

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

class CFrameInterface;

// The two forms of the filter: the plain one, one row or column at a time,
// and the SSE2 one, four at a time (plain where fewer than four are left).
enum class EResampleForm { Plain, Sse2 };
// The whole 16-bit source resampled into the whole 16-bit destination with
// the chosen form (tests and benchmarks compare them); other depths draw
// nothing.
void ResampleFrame16(CFrameInterface* source, CFrameInterface* dest, EResampleForm form);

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
