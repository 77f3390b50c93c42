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
// A DrawFrames record is the blitter, the run's length (4 bytes), the
// blitter's alpha record, then each frame's address and its x and y (4 bytes
// each): a line of text is one record, not one a glyph. A RemapRects record
// is the run's length, then each rectangle and its map's address. A State
// record is the length of its values (4 bytes), then the values.
// Code 0 ends the recording.

#include "graphics/ProxyFrame.h"
#include "graphics/Rect.h"

#include <cstdint>
#include <vector>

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
  void DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter) override;
  void RemapRects(const SRectRemap* run, int count) override;

  // Values that stand for a drawing left unrecorded (a window that tells its
  // picture by the values it draws from): compared with the rest of the
  // recording, never replayed.
  void RecordState(const void* bytes, std::uint32_t count);
  // Empties the stream; its buffer stays for the next recording.
  void Reset();
  // Writes the terminating code 0.
  void EndRecording();
  // Replays the recording into the current inner frame. Colours are replayed
  // opaque; a blitter's alpha is the recorded one during its draw and what it
  // was before afterwards. When the inner frame's bounds show nothing of the
  // drawn area the replay is skipped: it would draw nothing; so is each call
  // whose own area they do not show.
  void Replay();
  // The same from the record that begins at position (a record's end).
  void ReplayFrom(std::uint32_t position);

  CMemoryStream& GetStream() { return *m_stream; }
  // How a replay of a call may be clipped and still draw, inside the clip,
  // every pixel as the whole call does. The blitters group a translucent
  // run's pixels from its first visible one (LevelRuns.h), so a clip's left
  // or right edge across a run may change them; rows are drawn each on its
  // own. A line clipped at its ends may step through other pixels.
  enum EClipSafety { ClipAnywhere, ClipRowsOnly, ClipNowhere };
  // One recorded call: where its record ends in the stream (the next one
  // begins there, the first at 0), where it may draw (as GetDrawnArea counts
  // it), how it may be clipped, and the area where it leaves nothing of
  // what lay beneath (a fill, a plain frame copied; empty for other calls).
  struct SRecordSpan {
    std::uint32_t end;
    CRect area;
    EClipSafety clipSafety;
    CRect cover;
  };
  // The calls recorded since the last Reset, in order: a recording is
  // compared call by call through them.
  const std::vector<SRecordSpan>& GetRecords() const { return m_records; }
  // Where the calls recorded since the last Reset may draw: the union of
  // their rectangles and of the boxes around their lines and pixels (empty
  // when nothing was drawn).
  CRect GetDrawnArea() const;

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
    DrawFrames,
    RemapRects,
    State,
  };

  // A record is gathered here and written to the stream in one piece.
  static constexpr std::uint32_t kMaxRecordBytes = 64;

  void BeginRecord(EOperation code);
  void EndRecord();
  // Where the call's record begins in the stream.
  std::uint32_t CallStart(std::size_t call) const;
  // Notes the call's span once all of its bytes are written.
  void CloseCall(EClipSafety clipSafety, const CRect& cover = CRect());
  void Append(const void* bytes, std::uint32_t count);
  void WriteAddress(const void* address);
  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteRect(const CRect& rect);
  void WriteColor(const CColor* color);
  void AddDrawnArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  void AddDrawnArea(const CRect& rect) { AddDrawnArea(rect.left, rect.top, rect.right, rect.bottom); }
  // The box of an antialiased line, a pixel wider on each side.
  void AddDrawnLine(float x1, float y1, float x2, float y2);

  CMemoryStream* m_stream;
  std::uint8_t m_record[kMaxRecordBytes] = {};
  std::uint32_t m_recordSize = 0;
  // The drawn area, kept wider than an int while the records come in; empty
  // (left not below right) before the first.
  struct SDrawnBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
  };
  static void GrowBox(SDrawnBox& box, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  static CRect BoxRect(const SDrawnBox& box);

  SDrawnBox m_drawnBox;
  // The current call's own area, and the spans of those before it.
  SDrawnBox m_callBox;
  std::vector<SRecordSpan> m_records;
};
