#pragma once
// The opacity the interface draws with now: fading panels multiply it for as
// long as they draw (CDrawingOpacity), and the interface pictures and the
// texts they draw take it. Starts at 1.

class CBlitter;

float GetDrawingOpacity();

class CDrawingOpacity
{
public:
  // Multiplies the opacity by the factor (0 to 1) and gives the interface
  // blitter the result; the destructor puts both back.
  explicit CDrawingOpacity(float factor);
  ~CDrawingOpacity();
  CDrawingOpacity(const CDrawingOpacity&) = delete;
  CDrawingOpacity& operator=(const CDrawingOpacity&) = delete;

private:
  float m_previous;
  float m_previousBlitterAlpha;
};

// Sets a blitter's alpha to the drawing opacity while it exists (texts).
class CBlitterOpacity
{
public:
  explicit CBlitterOpacity(CBlitter* blitter);
  ~CBlitterOpacity();
  CBlitterOpacity(const CBlitterOpacity&) = delete;
  CBlitterOpacity& operator=(const CBlitterOpacity&) = delete;

private:
  CBlitter* m_blitter;
  float m_previous = 1.0f;
};
