/*
 * Cuts a glyph strip into frames, one for each character code, and measures, wraps and draws text
 * with them. The code range and the fixed-width bit must be set before SplitGlyphs runs, because
 * they decide how many glyphs there are and how the strip is cut. GetGlyph maps a code to its
 * frame for both measuring and drawing. FitWords decides where a wrapped line ends; the counting,
 * drawing and layout loops repeat the same cycle of fitting a line, consuming it and skipping
 * blanks. The font table loads fonts by name and rebuilds one from its strip when the cache file
 * does not load.
 */
#include "graphics/Font.h"

#include "core/FileHandle.h"
#include "core/PropertyBuilder.h"
#include "core/RebuildableCacheScope.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/TgaImage.h"
#include "platform/DrawnTextWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

IMPLEMENT_PERSISTENT(CFont, 5.0f, CSequence)

void CFont::DeclareProperties(CPropertyBuilder<CFont>& p)
{
  // Fonts have no frame rate line; the value stays in the binary form.
  p.Retire("Frames Per Second");
  p.Unsigned("", &CFont::m_markerRow, 0, 0);
  // The defaults 32 and 125 give 125 - 32 + 1 = 94 glyphs. The strip must hold its glyphs in code
  // order over this whole range.
  p.Unsigned("First ASCII", &CFont::m_firstCode, 32);
  p.Unsigned("Last ASCII", &CFont::m_lastCode, 125);
  p.Bit("Fixed Width", &CFont::m_loadFlags, kFontFixedWidth, 1, 0);
}

namespace
{

// As a cell code, a value below this means no cell, so DrawString's default of 0 gives each glyph
// its own width.
constexpr unsigned kFirstDrawnCode = 20;

// Tests four fixed characters, so the answer does not depend on the locale and a negative char is
// harmless.
bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Newlines count as blanks, so the wrapping loops swallow empty lines: "a\n\nb" wraps to two
// lines, not three.
const char* SkipBlanks(const char* text)
{
  while (*text != '\0' && IsBlank(*text)) {
    ++text;
  }
  return text;
}

// Reads the fourth byte of a pixel. The image must be plain and 32 bits deep and the position
// inside it, since the address is not checked; SplitGlyphs tests this first.
std::uint8_t AlphaAt(CFrame& image, int x, int y)
{
  return image.GetPixelAddress(x, y)[3];
}

} // namespace

// The blitter is shared and not owned; the destructor leaves it alone.
CFont::CFont() : m_blitter(&TransparentMaskBlitter())
{
  m_loadFlags |= kFontFixedWidth;
}

CFont::~CFont() = default;

// Changes how codes map to frames without cutting the glyphs again, so set the range before
// SplitGlyphs.
void CFont::SetCodeRange(std::uint32_t first, std::uint32_t last)
{
  m_firstCode = first;
  m_lastCode = last;
}

void CFont::SetFixedWidth(bool fixed)
{
  m_loadFlags = fixed ? (m_loadFlags | kFontFixedWidth) : (m_loadFlags & ~kFontFixedWidth);
}

// Both ends are included. A reversed range gives 0 instead of a wrapped count, and 256 is the
// limit because text is read a byte at a time.
std::uint32_t CFont::GetGlyphCount() const
{
  return m_lastCode >= m_firstCode ? std::min<std::uint32_t>(m_lastCode - m_firstCode + 1, 256) : 0;
}

// With a first code of 32, 'A' (65) gives frame 33. Code 25 wraps to a huge index and so falls
// back to frame 0. Callers must still handle null.
CFrame* CFont::GetGlyph(unsigned code) const
{
  if (code < kFirstDrawnCode || GetFrameCount() == 0) {
    return nullptr;
  }
  const std::uint32_t index = code - m_firstCode; // codes below First wrap to large values
  return GetFrame(index < GetFrameCount() ? index : 0);
}

// ---- Building from an image ----

bool CFont::LoadFromImage(const char* folder, const char* name, CFrameLoadSteps* steps)
{
  // The properties come first because SplitGlyphs reads the code range and the fixed-width bit
  // from them.
  LoadProperties(folder, name);
  const CFrameLoadSteps* useSteps = GetLoadSteps(steps);
  const std::string path = FindGlyphImage(folder, name);
  CFrame image;
  // The image is asked for at 32 bits because the markers are found through alpha; SplitGlyphs
  // makes no glyphs at another depth.
  if (path.empty() || ReadTgaFile(image, path.c_str(), 0, nullptr, 32) == 0) {
    return false;
  }
  SplitGlyphs(image, useSteps);
  // True says that the image was read, not that it gave glyphs, which is why RebuildFontCache
  // looks at the frame count.
  return true;
}

std::string CFont::FindGlyphImage(const char* folder, const char* name)
{
  // The order matters: for "Small" in "Fonts", "Fonts/-Small.tga" wins over
  // "Fonts/-Small/Small.tga" when both exist.
  for (const std::string& path :
       {std::string(folder) + "/-" + name + ".tga", std::string(folder) + "/-" + name + "/" + name + ".tga"}) {
    if (FileExists(path.c_str(), 0)) {
      return path;
    }
  }
  return std::string();
}

bool CFont::RebuildFontCache(const char* folder, const char* name, CFrameLoadSteps* steps)
{
  if (!LoadFromImage(folder, name, steps)) {
    return false;
  }
  WriteOwnCacheFile(folder, name);
  return GetFrameCount() != 0;
}

void CFont::SplitGlyphs(CFrame& image, const CFrameLoadSteps* steps)
{
  // Clearing comes before the checks, so a refused image does not leave the earlier glyphs in
  // place.
  Clear();
  const int width = image.GetWidth(), height = image.GetHeight();
  const std::uint32_t count = GetGlyphCount();
  if (count == 0 || image.GetBitDepth() != 32 || width <= 0 || height <= 0 ||
      (image.GetFormat() & FrameEncodingMask) != FrameEncodingPlain) {
    return;
  }
  // The division rounds down: 200 columns for 94 glyphs give cells of 2 and leave the last 12
  // columns unused. A proportional font uses this width just for its blank glyphs.
  const int cellWidth = width / static_cast<int>(count);
  const bool fixed = IsFixedWidth();
  const int glyphHeight = fixed ? height : height - 1;
  // The proportional rectangle starts empty at column 1, past the marker column, and stops above
  // the bottom row, which holds the markers.
  CRect rect = fixed ? CRect(0, 0, 0, height) : CRect(1, 0, 1, height - 1);
  if (fixed) {
    m_markerRow = static_cast<std::uint32_t>(height);
  } else {
    m_markerRow = static_cast<std::uint32_t>(height - 1);
    // Any alpha but 0 counts as opaque. With no such pixel in column 0 the marker row stays the
    // bottom row.
    for (int row = 0; row < height; ++row) {
      if (AlphaAt(image, 0, row) != 0) {
        m_markerRow = static_cast<std::uint32_t>(row);
        break;
      }
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    auto* glyph = new CFrame();
    // Once the strip is used up, the remaining codes get blank glyphs. Leaving them out would
    // break the rule that frame index equals code minus first code.
    if (rect.left >= width - 1) {
      glyph->Create(cellWidth, std::max(glyphHeight, 0), image.GetBitDepth());
    } else {
      if (fixed) {
        rect.right = std::min(rect.right + cellWidth, width);
      } else {
        // With markers at columns 6 and 10 in a strip 15 wide, the glyphs span columns 1-5, 6-9
        // and 10-14. The last one ends at the image edge without a marker.
        int column = rect.right;
        while (column < width && AlphaAt(image, column, height - 1) == 0) {
          ++column;
        }
        rect.right = column;
      }
      CFrame piece;
      piece.CopyRect(&image, rect);
      glyph->CopyFrom(&piece);
    }
    // The steps must come before the drawing runs are derived: DeriveDrawingRuns reads the
    // finished 16-bit packed runs and makes nothing for a glyph in another form.
    if (steps != nullptr) {
      steps->Apply(*glyph);
    }
    // As a glyph read back from the font's cache file: its runs spelled out
    // for drawing, below full alpha too.
    glyph->DeriveDrawingRuns();
    AddFrame(glyph);
    rect.left = rect.right;
    if (!fixed) {
      rect.right = rect.left + 1; // the next marker is searched past this one
    }
  }
}

// ---- Measuring ----

int CFont::GetCharWidth(unsigned code) const
{
  const CFrame* glyph = GetGlyph(code);
  return glyph != nullptr ? glyph->GetWidth() : 0;
}

// The drawing methods advance lines by this height, taken from the bounds; GetTextHeight and
// UpdateLayout take the height of glyph 0 instead.
int CFont::GetHeight() const
{
  const CRect& bounds = GetBounds();
  return bounds.bottom > bounds.top ? bounds.bottom - bounds.top : 0;
}

int CFont::GetTextWidth(const char* text, int count) const
{
  if (text == nullptr || GetFrameCount() == 0) {
    return 0;
  }
  // A negative count measures the whole text.
  const std::size_t limit = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  int width = 0;
  // Stops at the terminator even when count is larger. The cast to unsigned char keeps bytes above
  // 127 from turning into huge codes.
  for (std::size_t i = 0; i < limit && text[i] != '\0'; ++i) {
    width += GetCharWidth(static_cast<unsigned char>(text[i]));
  }
  return width;
}

int CFont::GetMaxLineWidth(const char* text) const
{
  int widest = 0;
  while (text != nullptr) {
    const char* end = std::strchr(text, '\n');
    const int length = end != nullptr ? static_cast<int>(end - text) : static_cast<int>(std::strlen(text));
    widest = std::max(widest, GetTextWidth(text, length));
    text = end != nullptr ? end + 1 : nullptr;
  }
  return widest;
}

// Null or empty text still counts as one line. Two lines of glyphs 10 high with a gap of 2 give 2
// * 10 + 2 = 22.
int CFont::GetTextHeight(const char* text, int gap) const
{
  int lines = 1;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    lines += *p == '\n' ? 1 : 0;
  }
  const CFrame* first = GetFrameCount() > 0 ? GetFrame(0) : nullptr;
  const int glyphHeight = first != nullptr ? first->GetHeight() : 0;
  return lines * glyphHeight + gap * (lines - 1);
}

// Accepts whole words, each with its separator, while the line stays under the width. With glyphs
// 10 wide and a width of 50, "ab cd" takes "ab " (30) and stops, as "cd" would make 50; the result
// is 3. The caller continues at text plus the result and must stop on 0, or it would loop forever.
int CFont::FitWords(const char* text, int width, int maxChars, CRefString* out, FontAppendRoutine append) const
{
  if (text == nullptr) {
    return 0;
  }
  // One more than the length, so the test against maxChars below cannot refuse the end of the
  // text.
  if (maxChars == 0) {
    maxChars = static_cast<int>(std::strlen(text)) + 1;
  }
  auto emit = [&](const char* piece, int n) {
    if (append != nullptr && out != nullptr && n > 0) {
      append(*out, piece, n);
    }
  };
  int accepted = 0, lineWidth = 0;
  bool anyWord = false, firstEndedLine = false;
  for (bool first = true;; first = false) {
    const char* word = text + accepted;
    int length = 0, wordWidth = 0;
    // A word may be empty: at a second space in a row it is just that separator, so repeated
    // spaces inside a line keep their width.
    while (word[length] != '\0' && word[length] != ' ' && word[length] != '\n') {
      wordWidth += GetCharWidth(static_cast<unsigned char>(word[length]));
      ++length;
    }
    const bool atEnd = word[length] == '\0';
    const bool endsLine = !atEnd && word[length] == '\n';
    if (!atEnd) {
      wordWidth += GetCharWidth(static_cast<unsigned char>(word[length]));
      ++length; // the separator belongs to the word
    }
    if (first) {
      firstEndedLine = endsLine;
    }
    // The separator's width counts too, so a word can move to the next line because of the space
    // after it.
    if (lineWidth + wordWidth >= width || accepted + length >= maxChars) {
      break;
    }
    emit(word, length);
    accepted += length;
    lineWidth += wordWidth;
    anyWord = anyWord || length > 0;
    if (endsLine || atEnd) {
      break;
    }
  }
  if (anyWord || firstEndedLine) {
    return accepted;
  }
  // The first word alone is too wide: break it between characters.
  int running = 0, count = 0;
  // With glyphs 10 wide and a width of 35 this takes three characters, as a fourth would reach 40.
  // When not even one fits, the result is 0.
  for (int i = 0; text[i] != '\0'; ++i) {
    running += GetCharWidth(static_cast<unsigned char>(text[i]));
    if (running >= width || i + 1 >= maxChars) {
      break;
    }
    count = i + 1;
  }
  emit(text, count);
  return count;
}

int CFont::CountWrappedLines(const char* text, int width, int maxChars) const
{
  int lines = 0;
  const char* rest = text != nullptr ? SkipBlanks(text) : nullptr;
  while (rest != nullptr && *rest != '\0') {
    const int n = FitWords(rest, width, maxChars);
    // Nothing fitted, so the rest cannot advance; without this break the loop would not end.
    if (n == 0) {
      break;
    }
    ++lines;
    rest = SkipBlanks(rest + n);
  }
  return lines;
}

void CFont::WrapLines(const char* text, int width, std::vector<std::string>& lines) const
{
  lines.clear();
  const char* rest = text != nullptr ? SkipBlanks(text) : nullptr;
  while (rest != nullptr && *rest != '\0') {
    const int n = FitWords(rest, width);
    if (n == 0) {
      break;
    }
    // The line keeps the separator it ended with, so a stored line may end in a space or a
    // newline.
    lines.emplace_back(rest, static_cast<std::size_t>(n));
    rest = SkipBlanks(rest + n);
  }
}

// ---- Drawing ----

void CFont::DrawString(CFrameInterface* frame, int x, int y, const char* text, int justification,
                       unsigned cellCode) const
{
  if (frame == nullptr || text == nullptr || *text == '\0' || GetFrameCount() == 0) {
    return;
  }
  NoteDrawnText(text);
  // A cell code whose glyph has no width also gives 0, and drawing falls back to each glyph's own
  // advance.
  const int cell = cellCode >= kFirstDrawnCode ? GetCharWidth(cellCode) : 0;
  const int length = static_cast<int>(std::strlen(text));
  const int total = cell != 0 ? cell * length : GetTextWidth(text, length);
  if (justification == 1) {
    x -= total / 2;
  } else if (justification == 2) {
    x -= total;
  }
  // True when the range ends before code 95, so the font has no lower-case letters. With a last
  // code of 90, 'a' (97) draws as 'A' (65); with the default 125 nothing is changed.
  const bool upperCase = m_lastCode + 1 < 96;
  // The glyphs go to the frame a run at a time: a frame that clips or
  // records the drawing does so once a run rather than once a glyph.
  constexpr int kRunLength = 32;
  SFramePlacement run[kRunLength];
  int runCount = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    unsigned code = static_cast<unsigned char>(*p);
    // ASCII only: the locale must not change which glyph a byte draws.
    if (upperCase && code >= 'a' && code <= 'z') {
      code -= 'a' - 'A';
    }
    CFrame* glyph = GetGlyph(code);
    // Wrapped lines may still carry their newline (10); it is skipped here with neither a glyph
    // nor an advance.
    if (code < kFirstDrawnCode) {
      continue;
    }
    const int glyphWidth = glyph != nullptr ? glyph->GetWidth() : 0;
    if (glyph != nullptr) {
      // In a cell of 10, a glyph 6 wide is drawn 2 to the right; one 14 wide starts 2 to the left
      // and overhangs both sides.
      run[runCount++] = {glyph, cell != 0 ? x + (cell - glyphWidth) / 2 : x, y};
      if (runCount == kRunLength) {
        frame->DrawFrames(run, runCount, m_blitter);
        runCount = 0;
      }
    }
    x += cell != 0 ? cell : glyphWidth;
  }
  // Sends the last, partly filled run: 70 glyphs go out as 32, 32 and 6.
  if (runCount > 0) {
    frame->DrawFrames(run, runCount, m_blitter);
  }
}

void CFont::DrawNumber(CFrameInterface* frame, int x, int y, int number, int justification) const
{
  // The longest value, -2147483648, needs 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", number);
  DrawString(frame, x, y, text, justification);
}

int CFont::DrawLines(CFrameInterface* frame, int x, int y, const char* text, int gap, int justification) const
{
  int lines = 0;
  while (text != nullptr) {
    const char* end = std::strchr(text, '\n');
    const std::string line = end != nullptr ? std::string(text, end) : std::string(text);
    DrawString(frame, x, y, line.c_str(), justification);
    // An empty line draws nothing but still moves down and is counted, unlike in the wrapping
    // methods.
    y += GetHeight() + gap;
    ++lines;
    text = end != nullptr ? end + 1 : nullptr;
  }
  return lines;
}

int CFont::DrawWrapped(CFrameInterface* frame, int x, int y, const char* text, int width, int gap,
                       int justification) const
{
  return DrawWrappedIndented(frame, x, y, text, width, 0, 0, gap, justification);
}

int CFont::DrawWrappedIndented(CFrameInterface* frame, int x, int y, const char* text, int width, int indent,
                               int indentedLines, int gap, int justification) const
{
  int height = 0, line = 0;
  const char* rest = text != nullptr ? SkipBlanks(text) : nullptr;
  while (rest != nullptr && *rest != '\0') {
    const bool indented = line < indentedLines;
    // The indent moves the start right and narrows the line by the same amount, so the right limit
    // stays at x + width.
    const int n = FitWords(rest, indented ? width - indent : width);
    if (n == 0) {
      break;
    }
    DrawString(frame, indented ? x + indent : x, y + height, std::string(rest, static_cast<std::size_t>(n)).c_str(),
               justification);
    // The gap is added after the last line too, so the returned height is where a following block
    // starts.
    height += GetHeight() + gap;
    ++line;
    rest = SkipBlanks(rest + n);
  }
  return height;
}

int CFont::DrawParagraph(CFrameInterface* frame, int x, int& y, const char* text, int width, int gap,
                         int firstJustification, int firstLeft, int firstRight, int nextJustification, int nextLeft,
                         int nextRight) const
{
  int height = 0, lines = 0;
  const char* rest = text != nullptr ? SkipBlanks(text) : nullptr;
  while (rest != nullptr && *rest != '\0') {
    const bool first = lines == 0;
    const int left = first ? firstLeft : nextLeft;
    const int available = width - left - (first ? firstRight : nextRight);
    const int justification = first ? firstJustification : nextJustification;
    const int n = FitWords(rest, available);
    if (n == 0) {
      break;
    }
    // DrawString takes an anchor, not a left edge. With x 100, width 200, left 20 and right 10,
    // available is 170 and the anchor is 120 for left, 205 for centred and 290 for right.
    const int at = justification == 1 ? x + left + available / 2 : justification == 2 ? x + left + available : x + left;
    DrawString(frame, at, y + height, std::string(rest, static_cast<std::size_t>(n)).c_str(), justification);
    height += GetHeight() + gap;
    ++lines;
    rest = SkipBlanks(rest + n);
  }
  // Moves the caller's y past the paragraph, trailing gap included; DrawWrappedBox relies on this
  // to place the next one.
  y += height;
  return lines;
}

int CFont::DrawWrappedBox(SFontBox& box) const
{
  if (box.text == nullptr) {
    return 0;
  }
  const std::string copy = box.text;
  int lines = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = copy.find('\n', start);
    const std::string paragraph = copy.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Each paragraph starts again with the first-line settings. An empty one draws nothing and
    // leaves box.y where it was.
    lines += DrawParagraph(box.frame, box.x, box.y, paragraph.c_str(), box.width, box.gap, box.firstJustification,
                           box.firstLeft, box.firstRight, box.nextJustification, box.nextLeft, box.nextRight);
    if (end == std::string::npos) {
      return lines;
    }
    start = end + 1;
  }
}

// ---- Cached layout ----

void CFont::UpdateLayout(const char* text, int width, int gap, const int arguments[6])
{
  const int candidate[8] = {width,        gap,          arguments[0], arguments[1],
                            arguments[2], arguments[3], arguments[4], arguments[5]};
  // The pointer alone is not enough, since a caller may reuse a buffer for new text; the kept copy
  // reveals that. Null text is laid out anew on every call.
  if (m_layoutValid && text == m_layoutText && text != nullptr && m_layoutCopy == text &&
      std::equal(candidate, candidate + 8, m_layoutArguments)) {
    return;
  }
  m_layoutText = text;
  m_layoutCopy = CRefString(text != nullptr ? text : "");
  std::copy(candidate, candidate + 8, m_layoutArguments);
  m_layoutValid = true;
  int lines = 0, widest = 0, lastExtent = 0;
  const std::string all = text != nullptr ? text : "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = all.find('\n', start);
    const std::string paragraph = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const char* rest = SkipBlanks(paragraph.c_str());
    for (int line = 0; *rest != '\0'; ++line) {
      const bool first = line == 0;
      const int left = first ? arguments[1] : arguments[4];
      const int available = width - left - (first ? arguments[2] : arguments[5]);
      const int justification = first ? arguments[0] : arguments[3];
      const int n = FitWords(rest, available);
      if (n == 0) {
        break;
      }
      const int lineWidth = GetTextWidth(rest, n);
      const int extent = justification == 1   ? left + (available + lineWidth) / 2
                         : justification == 2 ? left + available
                                              : left + lineWidth;
      widest = std::max(widest, extent);
      lastExtent = extent;
      ++lines;
      rest = SkipBlanks(rest + n);
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  const CFrame* glyph = GetFrameCount() > 0 ? GetFrame(0) : nullptr;
  const int glyphHeight = glyph != nullptr ? glyph->GetHeight() : 0;
  // Gaps count just between lines, so three lines of 10 with a gap of 2 make 34, without the
  // trailing gap that DrawParagraph adds.
  m_layoutHeight = lines > 0 ? lines * glyphHeight + (lines - 1) * gap : 0;
  m_layoutWidth = widest;
  m_layoutLastExtent = lastExtent;
}

int CFont::GetCachedLayoutHeight(const char* text, int width, int gap, int firstJustification, int firstLeft,
                                 int firstRight, int nextJustification, int nextLeft, int nextRight)
{
  // The order is fixed: UpdateLayout reads entries 0-2 for a first line and 3-5 for the others.
  // The height and width getters share one stored layout, so asking for both with equal arguments
  // computes it once.
  const int arguments[6] = {firstJustification, firstLeft, firstRight, nextJustification, nextLeft, nextRight};
  UpdateLayout(text, width, gap, arguments);
  return m_layoutHeight;
}

int CFont::GetCachedLayoutWidth(const char* text, int width, int gap, int firstJustification, int firstLeft,
                                int firstRight, int nextJustification, int nextLeft, int nextRight)
{
  const int arguments[6] = {firstJustification, firstLeft, firstRight, nextJustification, nextLeft, nextRight};
  UpdateLayout(text, width, gap, arguments);
  return m_layoutWidth;
}

// ---- The font table ----

CFontTable::CFontTable(const char* folder) : CIndexedResourceTable(false, folder) {}

CFontTable::~CFontTable()
{
  DeleteObjects();
}

CFont* CFontTable::LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject)
{
  auto* font = new CFont();
  // The object is handed out before loading starts, so the caller's slot is filled while Load
  // runs.
  if (entryObject != nullptr) {
    *entryObject = font;
  }
  // Looked up before loading because the scope around Load has to know whether a rebuild is
  // possible. The scope ends before the rebuild begins.
  const bool rebuildable = !CFont::FindGlyphImage(folder, name).empty();
  bool loaded;
  {
    CRebuildableCacheScope scope(rebuildable);
    loaded = font->Load(folder, name, nullptr);
  }
  if (!loaded && rebuildable) {
    font->RebuildFontCache(folder, name, nullptr);
  }
  // The font is returned even when both ways failed; without glyphs it measures 0 wide and draws
  // nothing.
  return font;
}

CFontTable& GetFontTable()
{
  static CFontTable table("Fonts");
  return table;
}

CFont* CFontTable::FindFont(const char* name)
{
  const int index = name != nullptr ? Find(name) : -1;
  return index >= 0 ? GetFont(index) : nullptr;
}

// A null name and an unknown one both lead to entry 0.
CFont* CFontTable::FindFontOrFirst(const char* name)
{
  const int index = name != nullptr ? Find(name) : -1;
  return GetFont(index >= 0 ? index : 0);
}
