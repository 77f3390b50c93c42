#pragma once
// One-pixel-wide lines with sub-pixel end points into 8-bit (palettised) and
// 16-bit (RGB565) frames: the major axis advances a whole pixel per step, the
// minor coordinate by the slope in 16.16 fixed point, and its fraction shares
// the step's coverage between the two pixels it falls between.

class CColor;
class CFrameInterface;
struct CRect;

// End points in the frame's coordinates; other depths draw nothing. With a
// clip (the frame's coordinates) every pixel written lies inside it too.
void DrawAntialiasedLine(CFrameInterface* frame, const CColor& color, float x1, float y1, float x2, float y2,
                         const CRect* clip = nullptr);

// The blends of one pixel toward the line colour at weight 0..255 (exposed
// for tests). The 16-bit one never reaches the colour fully (63/64, 31/32).
unsigned short BlendLinePixel16(unsigned short pixel, int red5, int green6, int blue5, int weight);
unsigned char BlendLinePixel8(unsigned char index, unsigned char lineIndex, int weight);
