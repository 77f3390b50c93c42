#pragma once
// A frame that counts the antialiased lines drawn into it, and draws them.

#include "graphics/Color.h"
#include "graphics/Frame.h"

class CLineCountingFrame : public CFrame
{
public:
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    ++lines;
    CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  int lines = 0;
};
