#pragma once
// A proxy frame that records the drawing calls it receives, with their
// arguments, into a memory stream instead of drawing them, and replays the
// recording into its inner frame later. The window toolkit compares a
// window's new recording with its previous one byte by byte to learn whether
// its picture changed, and replays it once per area to repaint.
//
// Recording format (machine byte order, never stored in files): records of an
// operation code (pointer-sized) and its arguments; numbers, rectangle values
// (left, top, right, bottom), floats and colours (the four channel bytes
// blue, green, red, alpha) 4 bytes each; frames, blitters and colour maps as
// their addresses (pointer-sized), which must stay alive until the last
// replay. A Blit record ends with the blitter's alpha record (WriteAlpha).
// Code 0 ends the recording.

#include "graphics/ProxyFrame.h"

#include <cstdint>

class CMemoryStream;

class CRecordingFrame : public CProxyFrame
{
public:
  CRecordingFrame();
  ~CRecordingFrame() override;

  // Recorded: these return at once without drawing (Blit answers true).
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  void PutPixel(int x, int y, const CColor* color) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  // Empties the stream; its buffer stays for the next recording.
  void Reset();
  // Writes the terminating code 0.
  void EndRecording();
  // Replays the recording into the current inner frame. Colours are replayed
  // opaque; a blitter's alpha is the recorded one during its draw and what it
  // was before afterwards.
  void Replay();

  CMemoryStream& GetStream() { return *m_stream; }

private:
  enum class EOperation : std::uintptr_t {
    End = 0,
    Blit,
    ClearRect,
    FillRect,
    DrawLine,
    DrawLineAntialiased,
    PutPixel,
    RemapRect,
    DrawLineAntialiasedClipped,
  };

  void WriteCode(EOperation code);
  void WriteAddress(const void* address);
  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteRect(const CRect& rect);
  void WriteColor(const CColor* color);

  CMemoryStream* m_stream;
};
