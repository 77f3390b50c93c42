#pragma once
// The memory pixel surface: 8, 16, 24 or 32 bits per pixel, plain rows or
// run-length encoded in up to three streams (main, alpha, translucent; see
// RunLengthEncoder.h), a hot-spot offset, a row-offset table per stream and
// an optional palette.
//
// Plain layout: height rows of pitch pixels; the row table holds
// max(height, 2) entries, entry i = i * pitch (pitch = width), and pixel
// (x, y) is at byte (rowOffsets[y] + x) * bytes per pixel.
// Encoded layout: each stream is a block beginning with its u32 size and a
// row table of byte offsets into the block.

#include "graphics/DrawingRuns.h"
#include "graphics/FrameInterface.h"
#include "graphics/RunLengthRows.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CFileHandle;
class CFont;
class CFrameLoadSteps;
class CPaletteValue;

// The three pixel streams of a frame.
enum class EFrameStream { Main, Alpha, Translucent };

// A table of max(count, 2) row offsets, entry i = i * pitch (new[]'d).
std::uint32_t* BuildRowOffsetTable(std::uint32_t pitch, std::uint32_t count);

class CFrame : public CFrameInterface
{
public:
  CFrame();
  ~CFrame() override;
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  void Clear() override;
  void Fill(const CColor* color) override;
  void FillBytes(std::uint8_t value) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  int GetBitDepth() const override;
  int GetBytesPerPixel() const override;
  std::uint8_t* GetPixelData() const override { return m_pixelData; }
  std::uint8_t* GetAlphaData() const override { return m_alphaData; }
  std::uint8_t* GetTranslucentData() const override { return m_translucentData; }
  void GetBounds(CRect& bounds) const override;
  std::uint32_t GetFormat() const override { return m_format; }
  int GetHeight() const override { return m_height; }
  std::size_t GetMemoryUsage() const override;
  int GetPitch() const override { return static_cast<int>(m_rowOffsets[1]); }
  int GetWidthBits() const override { return m_widthBits; }
  int GetHeightBits() const override { return m_heightBits; }
  int GetOffsetX() const override { return m_offsetX; }
  int GetOffsetY() const override { return m_offsetY; }
  int GetWidth() const override { return m_width; }
  const std::uint32_t* GetRowOffsets() const override { return m_rowOffsets; }
  const std::uint32_t* GetAlphaRowOffsets() const override { return m_alphaRowOffsets; }
  const std::uint32_t* GetTranslucentRowOffsets() const override { return m_translucentRowOffsets; }
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  bool GetPixelColor(int x, int y, CColor* color) override;
  std::uint32_t GetPixelIndex(int x, int y) override;
  void PutPixel(int x, int y, const CColor* color) override;
  bool IsPixelSet(int x, int y) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;

  // Asks the blitter for the routine of (source, this frame) and calls it;
  // false when there is none. Both rectangles are first kept inside their
  // frames' pixels (moving the other rectangle's matching side with them).
  virtual bool BlitWithBlitter(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
                               CBlitter* blitter);

  int Allocate(int width, int height, int depth);
  void BuildRowOffsets(int pitch, bool rebuild);
  void Create(int width, int height, int depth);
  void Resize(int width, int height) { Create(width, height, GetBitDepth()); }
  void FreePixels();
  void DetachPixels();
  // Frames whose pixels live in a block someone else owns (the terrain's tile
  // images in the tile heap): the frame takes the size, a row table of that
  // width and the depth, drops what it owned and points at the pixels
  // without ever freeing them; null leaves it without pixels.
  void BorrowPixels(std::uint8_t* pixels, int width, int height, int depth);
  // Only the borrowed pointer changes (null clears it); size and rows stay.
  void SetBorrowedPixelPointer(std::uint8_t* pixels);
  void SetBitDepth(int bits);
  void SetOffsets(int x, int y);
  void MoveOffsets(int dx, int dy) { SetOffsets(m_offsetX + dx, m_offsetY + dy); }
  std::uint8_t* GetPixelAddress(int x, int y) const;
  void PutPixel8(int x, int y, std::uint8_t value);
  void CopyRect(CFrameInterface* source, const CRect& rect);
  void CopyFrom(CFrameInterface* source);
  void SetPalette(const CPaletteValue& palette);
  CPaletteValue& GetPalette();
  void CreateDefaultPalette();
  bool HasPalette() const { return (m_format & FramePaletteFlag) != 0; }
  // Deletes the palette and clears the palette flag.
  void FreePalette();
  // Draws the palette as 16 x 16 swatches of 16 x 16 pixels, entry i at
  // ((i mod 16) x 16, (i div 16) x 16). An index from 0 to 255 is outlined in
  // white and, with a font, described as "I:%d, R:%d, G:%d, B:%d" at (0, 256).
  // Nothing without a palette.
  void DrawPaletteChart(int index, CFont* font);

  // Sets the encoding bits (and the run-length flag) of the format word.
  void SetEncoding(std::uint32_t encoding);
  // Replaces one stream by a block of at most capacity readable bytes (its
  // first u32 is its size) and its row table (max(height, 2) entries); the
  // frame takes both over. Null for both removes the stream.
  void SetStream(EFrameStream stream, std::uint8_t* block, std::uint32_t capacity, std::uint32_t* rowOffsetTable);
  // A stream as the bounds-checked row readers see it.
  SRunStream GetStream(EFrameStream stream) const;
  // Points a stream at another block of the same layout (size and row table)
  // for the length of one draw, and returns the block it held. The frame
  // keeps owning the returned block and never frees the lent one, so the
  // lender exchanges them back before the frame changes or goes.
  std::uint8_t* ExchangeStreamBlock(EFrameStream stream, std::uint8_t* block);

  // Derives the drawing form of a 16-bit packed-run main stream
  // (DrawingRuns.h) once a frame is loaded; nothing for other frames or when
  // the form would equal the stored stream. Replacing or freeing the main
  // stream drops it.
  void DeriveDrawingRuns();
  // The main stream's runs and row table as the blit routines walk them: the
  // drawing form when there is one, else the stored stream.
  const std::uint8_t* GetDrawingRuns() const;
  const std::uint32_t* GetDrawingRunRowOffsets() const;
  // The main stream spelled out for drawing below full alpha (LevelRuns.h),
  // derived with the drawing form; null without one.
  const CLevelRuns* GetLevelRuns() const;

  // Checks that an encoded frame's streams can be drawn: every block size
  // lies within what was handed over, every row lies inside its block and
  // covers exactly the width, the alpha bytes exist for every translucent
  // pixel. Frames read from files must pass before they are drawn. True for
  // plain frames; false for encodings this class does not draw.
  bool ValidateRunLengthStreams() const;

  // Frame files (FrameFile.cpp): the frame exactly as it sits in memory, for
  // one display depth. LoadFrameFile reads folder/name + the extension of the
  // steps' depth (under the cache folder when asked); false when not found.
  bool LoadFrameFile(const char* folder, const char* name, const CFrameLoadSteps* steps, bool cache,
                     std::uint32_t openFlags);
  // Reads one record; false for a wrong magic or a record that does not hold
  // together (sizes, row tables, runs), leaving the frame empty. With in-place
  // reading set on the handle, blocks point into the handle's memory image.
  bool ReadFrameFile(CFileHandle& file);
  // Writes one record; false when the handle did not take all of it (a
  // partial record may be left behind; the reader rejects one).
  bool WriteFrameFile(CFileHandle& file) const;
  // The record as a whole file; false also when closing it fails.
  bool SaveFrameFile(const char* path, std::uint32_t openFlags) const;
  // Image files (FrameImageFiles.cpp), looked up for reading in the archives
  // and on disk, written through a temporary file.
  //
  // Reads a BMP: the old palette goes, with readPalette the file's colour
  // table becomes the palette (false when the file is not 8-bit, the pixels
  // still read), the pixels come in (see ReadFrameBmp) and a given palette is
  // copied into the frame's palette without setting the palette flag. False,
  // the frame untouched, when the file cannot be read or is no readable BMP.
  bool LoadBMP(const char* path, bool readPalette, CPaletteValue* palette);
  // Only the colour table of an 8-bit BMP, replacing the palette; false, the
  // frame untouched, for other files.
  bool LoadBMPPalette(const char* path);
  // An 8- or 24-bit frame as a BMP file; false for other depths.
  bool SaveBMP(const char* path);
  // A run-length TGA of an 8-, 24- or 32-bit frame; a 16-bit frame is written
  // from a 24-bit copy. False when nothing could be written.
  bool SaveTGA(const char* path, std::uint32_t openFlags);
  // Reads a 24- or 32-bit TGA and runs the load steps (the default frame
  // steps when null); an uncompressed TGA is first rewritten run-length
  // encoded. True when read and the frame has pixels.
  bool LoadTGA(const char* path, const CFrameLoadSteps* steps, const CPaletteValue* palette, std::uint32_t openFlags);
  // For a frame read in place, before its memory image is freed: forgets the
  // data that lies inside [begin, begin + size) and frees the rest (blocks
  // that had to be copied, e.g. row tables that were not 4-byte aligned).
  void DetachFromBuffer(const std::uint8_t* begin, std::size_t size);

private:
  void FreeStreams();
  // Plain pixels read from a file: the block size and the row table agree.
  bool PlainRowsHoldTogether(std::uint32_t blockSize);
  // Frame coordinates to pixel coordinates; false outside the pixels.
  bool ToPixel(int x, int y, int& px, int& py) const;
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  bool HasPlainPixels() const { return m_pixelData != nullptr && (m_format & FrameEncodingMask) == FrameEncodingPlain; }
  void FillRow(std::uint8_t* row, int count, const CColor& color);
  void BlendRow16(std::uint16_t* row, int count, const CColor& color, bool useMmx);
  std::uint32_t FindEncodedValue(int x, int y, bool& found) const;
  bool IsEncodedPixelSet(int x, int y) const;

  std::int16_t m_offsetX = 0;
  std::int16_t m_offsetY = 0;
  std::uint8_t* m_pixelData = nullptr;
  std::uint8_t m_widthBits = 0;
  std::uint8_t m_heightBits = 0;
  std::uint16_t m_width = 0;
  std::uint16_t m_height = 0;
  std::uint32_t* m_rowOffsets = nullptr;
  std::uint8_t* m_alphaData = nullptr;
  std::uint32_t* m_alphaRowOffsets = nullptr;
  std::uint8_t* m_translucentData = nullptr;
  std::uint32_t* m_translucentRowOffsets = nullptr;
  std::uint32_t m_format = 0;
  CPaletteValue* m_palette = nullptr;
  // Readable bytes of each encoded stream block (0 for plain pixel data).
  std::uint32_t m_mainCapacity = 0;
  std::uint32_t m_alphaCapacity = 0;
  std::uint32_t m_translucentCapacity = 0;
  // The pixel block belongs to someone else: never freed here.
  bool m_pixelsBorrowed = false;
  std::unique_ptr<CDrawingRuns> m_drawingRuns;
};
