#pragma once
// The abstract drawing surface of the renderer. Every memory frame, proxy
// frame, map layer and the display is one; all drawing goes through these
// operations. Rectangles are in the frame's own coordinates: pixel (0, 0) of
// the frame lies at (offset x, offset y), and offsets are the negated hot spot.

#include "graphics/Rect.h"

#include <cstddef>
#include <cstdint>

class CBlitter;
class CColor;
class CFrameInterface;
class CPaletteValue;

// The frame format word: encoding, depth and flags.
enum EFrameFormat : std::uint32_t {
  FrameEncodingMask = 0x0F,
  FrameEncodingPlain = 0,
  FrameEncodingBandedRuns = 1,
  FrameEncodingByteRuns = 2,
  FrameEncodingPackedRuns = 4,
  FrameEncodingSpans = 8,
  FrameDepthMask = 0xF0,
  FrameDepth8 = 0x10,
  FrameDepth16 = 0x20,
  FrameDepth24 = 0x40,
  FrameDepth32 = 0x80,
  FrameRunLengthFlag = 0x2000,
  FramePaletteFlag = 0x4000,
};

// One frame of a run drawn with one blitter, placed as DrawFrame places it:
// the frame's bounds moved by (x, y).
struct SFramePlacement {
  CFrameInterface* frame;
  int x;
  int y;
};

// One rectangle of a run of remaps, with its map.
struct SRectRemap {
  CRect rect;
  const CPaletteValue* map;
};

class CFrameInterface
{
public:
  virtual ~CFrameInterface() = default;

  virtual bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) = 0;
  virtual void ClearRect(const CRect& rect) = 0;
  virtual void Clear() = 0;
  virtual void Fill(const CColor* color) = 0;
  virtual void FillBytes(std::uint8_t value) = 0;
  virtual bool FillRect(const CRect& rect, const CColor* color) = 0;
  virtual int GetBitDepth() const = 0;
  virtual int GetBytesPerPixel() const = 0;
  virtual std::uint8_t* GetPixelData() const = 0;
  virtual std::uint8_t* GetAlphaData() const = 0;
  virtual std::uint8_t* GetTranslucentData() const = 0;
  virtual void GetBounds(CRect& bounds) const = 0;
  virtual CFrameInterface* GetRealFrame() { return this; }
  virtual std::uint32_t GetFormat() const = 0;
  virtual int GetHeight() const = 0;
  virtual std::size_t GetMemoryUsage() const = 0;
  virtual int GetPitch() const = 0;
  virtual int GetWidthBits() const = 0;
  virtual int GetHeightBits() const = 0;
  virtual int GetOffsetX() const = 0;
  virtual int GetOffsetY() const = 0;
  virtual int GetWidth() const = 0;
  virtual const std::uint32_t* GetRowOffsets() const = 0;
  virtual const std::uint32_t* GetAlphaRowOffsets() const = 0;
  virtual const std::uint32_t* GetTranslucentRowOffsets() const = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) = 0;
  virtual void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) = 0;
  // The same line with every pixel it writes inside clip as well: what a
  // clipping proxy hands on. Clipping the end points alone is not enough, as
  // the line also covers the pixel beside it on its minor axis.
  virtual void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                          const CRect& clip) = 0;
  virtual bool GetPixelColor(int x, int y, CColor* color) = 0;
  virtual std::uint32_t GetPixelIndex(int x, int y) = 0;
  virtual void PutPixel(int x, int y, const CColor* color) = 0;
  virtual bool IsPixelSet(int x, int y) = 0;
  virtual void RemapRect(const CRect& rect, const CPaletteValue* map) = 0;
  // Draws the run's frames in order, each as DrawFrame would: a line of a
  // font's glyphs. Frames that clip or record their drawing take the run at
  // once rather than glyph by glyph; a frame that changes what Blit does must
  // change this too.
  virtual void DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter);
  // Remaps the run's rectangles in order, each as RemapRect would: the edges
  // of a bevel. Taken at once, as DrawFrames is.
  virtual void RemapRects(const SRectRemap* run, int count);

  // Clips dest to clip, moving the matching sides of source by the same
  // amounts; false when nothing is left.
  static bool ClipBlitRects(const CRect& clip, CRect& source, CRect& dest);
  // Clips rect to clip in place; false when it becomes empty.
  static bool IntersectRect(const CRect& clip, CRect& rect);
  // Clips integer end points to rect in place; false when the line misses it.
  static bool ClipLine(const CRect& rect, int& x1, int& y1, int& x2, int& y2);
  static bool ClipLineFloat(const CRect& rect, float& x1, float& y1, float& x2, float& y2);

  bool DrawFrame(CFrameInterface* frame, int x, int y, CBlitter* blitter);
  bool DrawFrameClipped(CFrameInterface* frame, int x, int y, const CRect& clip, CBlitter* blitter);
  bool DrawFrameRect(CFrameInterface* frame, const CRect& sourceRect, int x, int y, CBlitter* blitter);
  void DrawRectOutline(const CRect& rect, const CColor* color);
  void DrawRectOutlineEdges(int left, int top, int right, int bottom, const CColor* color);
  void DrawBevel(const CRect& rect, const CColor* color1, const CColor* color2);
  bool FillRectCoords(int left, int top, int right, int bottom, const CColor* color);
  void DrawLinePoints(int x1, int y1, int x2, int y2, const CColor* color) { DrawLine(x1, y1, x2, y2, color); }
  void DrawLinePointsAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
  {
    DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  void RemapRectCoords(int left, int top, int right, int bottom, const CPaletteValue* map);
  // Outlines the frame's visible shape drawn at (x, y).
  void DrawFrameOutline(CFrameInterface* frame, int x, int y, const CColor* color);
};
