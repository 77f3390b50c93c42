#pragma once
// CDisabledDimming: while a disabled window draws, the interface and font
// blitters are dimmed, so its frame, marks and caption all look faded
// together; their own alpha comes back when the drawing ends (the blitters
// are shared by every window).

class CBlitter;
class CFont;

class CDisabledDimming
{
public:
  // Dims nothing for an enabled window; a window without a font dims only
  // the interface blitter.
  CDisabledDimming(bool enabled, CBlitter& interfaceBlitter, CFont* font);
  ~CDisabledDimming();
  CDisabledDimming(const CDisabledDimming&) = delete;
  CDisabledDimming& operator=(const CDisabledDimming&) = delete;

private:
  CBlitter& m_interfaceBlitter;
  CBlitter* m_fontBlitter;
  float m_interfaceAlpha;
  float m_fontAlpha;
};
