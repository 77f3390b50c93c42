#pragma once
// Bitmap fonts: a sequence whose frames are the glyphs of a contiguous range
// of character codes ("First ASCII" .. "Last ASCII"), drawn with the
// Transparent Mask blitter. Fonts are read from sequence cache files or built
// from one glyph-strip image (Fonts are split by SplitGlyphs):
//
//   fixed width:  the image is cut into equal cells, image width / glyphs.
//   proportional: column 0 marks the marker row (its first opaque pixel); the
//                 bottom row holds an opaque marker at the first column of
//                 every glyph after the first, and is never part of a glyph;
//                 the first glyph begins at column 1.
//
// Codes below 20 have no glyph (no width, nothing drawn); codes outside the
// range draw as glyph 0; a missing glyph frame has width 0. The font measures
// and draws lines, justified lines, numbers and word-wrapped text, and caches
// the layout of the last wrapped text it measured.
//
// Cache file: the sequence cache file with the signature 30079.0; after the
// sequence's ten values come the marker row (u32), "First ASCII" (u32),
// "Last ASCII" (u32) and "Fixed Width" (u8).

#include "core/IndexedResourceTable.h"
#include "core/RefString.h"
#include "graphics/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

class CBlitter;
class CFrameInterface;

// Bit of the load flags: the glyph image is cut into equal cells.
constexpr std::uint32_t kFontFixedWidth = 0x20;

// Called with the output, a pointer into the text and a count for every
// piece of text FitWords accepts.
using FontAppendRoutine = void (*)(CRefString& out, const char* text, int count);

// The record DrawWrappedBox takes.
struct SFontBox {
  CFrameInterface* frame = nullptr;
  int x = 0;
  int y = 0; // advanced by the height drawn
  const char* text = nullptr;
  int width = 0;
  int gap = 0;
  int firstJustification = 0;
  int firstLeft = 0;
  int firstRight = 0;
  int nextJustification = 0;
  int nextLeft = 0;
  int nextRight = 0;
};

class CFont : public CSequence
{
  DECLARE_PERSISTENT(CFont)
public:
  CFont();
  ~CFont() override;

  // Builds the glyphs from folder/-name.tga (or folder/-name/name.tga) with
  // the properties of folder/-name/Properties.txt; false when no image could
  // be read.
  virtual bool LoadFromImage(const char* folder, const char* name, CFrameLoadSteps* steps);
  // The glyph image LoadFromImage reads, or an empty path when there is none.
  static std::string FindGlyphImage(const char* folder, const char* name);
  // LoadFromImage, then writes the cache file of the screen depth; true when
  // the font has glyphs.
  bool RebuildFontCache(const char* folder, const char* name, CFrameLoadSteps* steps);
  // Cuts a 32-bit image into glyphs (see the header comment), each put
  // through the load steps (none when null).
  void SplitGlyphs(CFrame& image, const CFrameLoadSteps* steps);

  int GetCharWidth(unsigned code) const;
  int GetHeight() const;
  // The summed advances of the first count characters; a count of -1 measures the whole text.
  int GetTextWidth(const char* text, int count) const;
  int GetMaxLineWidth(const char* text) const;
  int GetTextHeight(const char* text, int gap) const;

  // How many characters of text fit on one line narrower than width (a line
  // never reaches the width exactly); whole words first, else characters.
  // maxChars 0 means the text's length + 1.
  int FitWords(const char* text, int width, int maxChars = 0, CRefString* out = nullptr,
               FontAppendRoutine append = nullptr) const;
  int CountWrappedLines(const char* text, int width, int maxChars = 0) const;
  // The lines DrawWrapped draws of the text at the width, into lines.
  void WrapLines(const char* text, int width, std::vector<std::string>& lines) const;

  // Justification: 0 left, 1 centred on x, 2 right-aligned at x. A cell code
  // of 20 or more draws every glyph centred in a cell of that glyph's width.
  void DrawString(CFrameInterface* frame, int x, int y, const char* text, int justification = 0,
                  unsigned cellCode = 0) const;
  void DrawNumber(CFrameInterface* frame, int x, int y, int number, int justification = 0) const;
  int DrawLines(CFrameInterface* frame, int x, int y, const char* text, int gap, int justification = 0) const;
  int DrawWrapped(CFrameInterface* frame, int x, int y, const char* text, int width, int gap,
                  int justification = 0) const;
  int DrawWrappedIndented(CFrameInterface* frame, int x, int y, const char* text, int width, int indent,
                          int indentedLines, int gap, int justification = 0) const;
  int DrawParagraph(CFrameInterface* frame, int x, int& y, const char* text, int width, int gap, int firstJustification,
                    int firstLeft, int firstRight, int nextJustification, int nextLeft, int nextRight) const;
  int DrawWrappedBox(SFontBox& box) const;

  int GetCachedLayoutHeight(const char* text, int width, int gap, int firstJustification, int firstLeft, int firstRight,
                            int nextJustification, int nextLeft, int nextRight);
  int GetCachedLayoutWidth(const char* text, int width, int gap, int firstJustification, int firstLeft, int firstRight,
                           int nextJustification, int nextLeft, int nextRight);

  CBlitter* GetFontBlitter() const { return m_blitter; }
  std::uint32_t GetFirstCode() const { return m_firstCode; }
  std::uint32_t GetLastCode() const { return m_lastCode; }
  void SetCodeRange(std::uint32_t first, std::uint32_t last);
  bool IsFixedWidth() const { return (m_loadFlags & kFontFixedWidth) != 0; }
  void SetFixedWidth(bool fixed);
  std::uint32_t GetMarkerRow() const { return m_markerRow; }

private:
  // The glyph of a code, or null (codes below 20, missing frames).
  CFrame* GetGlyph(unsigned code) const;
  std::uint32_t GetGlyphCount() const;
  void UpdateLayout(const char* text, int width, int gap, const int arguments[6]);

  CBlitter* m_blitter;
  std::uint32_t m_firstCode = 32;
  std::uint32_t m_lastCode = 125;
  // The last wrapped-text layout.
  const char* m_layoutText = nullptr;
  CRefString m_layoutCopy;
  int m_layoutArguments[8] = {};
  bool m_layoutValid = false;
  int m_layoutHeight = 0;
  int m_layoutWidth = 0;
  int m_layoutLastExtent = 0;
  std::uint32_t m_markerRow = 0;
};

// The global table of fonts, loaded on first use from their cache files. A
// cache file that is missing or does not hold together is built again from
// the font's glyph image when it has one, so content ships glyph images only.
class CFontTable : public CIndexedResourceTable
{
public:
  explicit CFontTable(const char* folder = "");
  ~CFontTable() override;
  CFont* LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject);
  using CIndexedResourceTable::LoadEntry;
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    return LoadEntry(folder, name, entryObject);
  }
  CFont* GetFont(int index) { return static_cast<CFont*>(GetEntry(index)); }
  // The font of that name (without regard to case), loaded on first use; a
  // missing name ("DebugFont", "Small Blue" in data without them) gives the
  // first font. None while the font loads or when the table is empty.
  CFont* FindFontOrFirst(const char* name);
  // The same without the fallback: none for a name the table does not hold.
  CFont* FindFont(const char* name);
};

CFontTable& GetFontTable();
