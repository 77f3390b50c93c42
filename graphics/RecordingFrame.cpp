/*
 * Drawing calls are turned into records in a memory stream, and a replay issues them again on the
 * frame behind this one. Each recorder method writes a code and its arguments as one block, adds
 * any blitter alpha or run of items straight to the stream, grows the drawn boxes, then closes the
 * call with a span. Replaying walks the same bytes in the same order and uses the spans to jump
 * over calls outside the target's bounds. Frames, blitters and colour maps are recorded as
 * addresses, so they have to outlive the last replay.
 */
#include "graphics/RecordingFrame.h"

#include "core/Stream.h"
#include "graphics/Blitter.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{

// The replay's scratch state, shared by every recording frame.
struct SReplayScratch {
  CMemoryStream alpha;      // a blitter's alpha saved around a replayed draw
  CColor color{0, 0, 0, 0}; // all channels 0 until a colour is met
  // The recorded value the colour was last set from; a run of calls in one colour then skips
  // setting the channels again.
  std::uint32_t lastValue = 0;
};

SReplayScratch& GetReplayScratch()
{
  static SReplayScratch scratch;
  return scratch;
}

} // namespace

// Reads the records of one replay straight from the recording's bytes;
// every read that runs short ends it.
class CRecordReader
{
public:
  // Borrows the bytes without copying them, so the recording must not grow or be emptied while a
  // reader is in use.
  CRecordReader(const std::uint8_t* data, std::uint32_t size) : m_data(data), m_size(size) {}

  // Once a read runs short this stays false, even after SetPosition; callers can read several
  // fields and test once.
  bool Ok() const { return m_ok; }
  std::uint32_t GetPosition() const { return m_position; }
  // Not checked here: the position must not pass the size, because the unsigned "size minus
  // position" in the reads would wrap. With size 10 and position 12 it would give 4294967294 bytes
  // left.
  void SetPosition(std::uint32_t position) { m_position = position; }

  // Reads a value as wide as a pointer. Operation codes are written at that width too, so the same
  // method reads both; a short read gives 0.
  std::uintptr_t Address()
  {
    std::uintptr_t value = 0;
    Read(&value, sizeof(value));
    return value;
  }
  // The next n bytes, or null (and the reader stopped) when fewer are left.
  const std::uint8_t* Bytes(std::uint32_t n)
  {
    // Comparing with what is left, rather than adding n to the position, keeps a huge n from
    // wrapping round.
    if (!m_ok || m_size - m_position < n) {
      m_ok = false;
      return nullptr;
    }
    const std::uint8_t* bytes = m_data + m_position;
    m_position += n;
    return bytes;
  }
  std::int32_t Int()
  {
    std::int32_t value = 0;
    Read(&value, 4);
    return value;
  }
  float Float()
  {
    float value = 0.0f;
    Read(&value, 4);
    return value;
  }
  CRect Rect()
  {
    CRect r;
    // One statement per side fixes the reading order, which has to match WriteRect.
    r.left = Int();
    r.top = Int();
    r.right = Int();
    r.bottom = Int();
    return r;
  }
  // The recorded four channel bytes as the scratch colour, made opaque.
  const CColor* Color()
  {
    std::uint32_t value = 0;
    Read(&value, 4);
    SReplayScratch& scratch = GetReplayScratch();
    // The pointer returned is to the shared scratch colour, so it holds only until the next colour
    // is read. After a short read the value is 0, and callers test Ok before drawing with it.
    if (value != scratch.lastValue) {
      // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x00FF8040 becomes 255,
      // 128, 64. The top byte is dropped.
      scratch.color.Set(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                        static_cast<int>(value & 0xFF), 255);
      scratch.lastValue = value;
    }
    return &scratch.color;
  }

private:
  void Read(void* out, std::uint32_t n)
  {
    if (m_ok && m_size - m_position >= n) {
      // Copied byte by byte because fields are packed end to end, so a pointer may start at an
      // address not aligned for it.
      std::memcpy(out, m_data + m_position, n);
      m_position += n;
    } else {
      m_ok = false;
    }
  }

  const std::uint8_t* m_data;
  std::uint32_t m_size;
  std::uint32_t m_position = 0;
  bool m_ok = true;
};

namespace
{

// Draws with the blitter at the alpha recorded at the reader's position
// (the record's length is the blitter's own), then gives the blitter back
// the alpha it had.
template <typename Draw>
void DrawAtRecordedAlpha(CBlitter* blitter, CMemoryStream& stream, CRecordReader& in, Draw draw)
{
  CMemoryStream& saved = GetReplayScratch().alpha;
  saved.Seek(0);
  blitter->WriteAlpha(saved);
  // The blitter reads its alpha through the stream's own cursor, so that cursor is first moved to
  // where the reader stands.
  stream.Seek(in.GetPosition());
  blitter->ReadAlpha(stream);
  // The reader catches up past the alpha before draw runs, since a draw may go on reading its
  // items from there.
  in.SetPosition(static_cast<std::uint32_t>(stream.Tell()));
  draw();
  saved.Seek(0);
  blitter->ReadAlpha(saved);
}

// Hands a run's items to draw a piece at a time, copied out of the
// recording (its bytes need not be aligned for them); false when the
// recording ends inside the run.
template <typename Item, typename Draw> bool ReplayRun(CRecordReader& in, int count, Draw draw)
{
  // The piece lives on the stack, which bounds the copy whatever the count: 70 items are drawn as
  // 32, 32 and 6. Pieces drawn before a short read stay drawn.
  constexpr int kPiece = 32;
  Item piece[kPiece];
  for (int done = 0; done < count;) {
    const int n = std::min(kPiece, count - done);
    const std::uint8_t* bytes = in.Bytes(static_cast<std::uint32_t>(n) * sizeof(Item));
    if (bytes == nullptr) {
      return false;
    }
    std::memcpy(piece, bytes, static_cast<std::size_t>(n) * sizeof(Item));
    draw(piece, n);
    done += n;
  }
  return true;
}

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::int32_t ClampToInt(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A float coordinate as a whole pixel, rounded down (up) and kept inside the
// int range; a NaN draws nowhere and counts as 0.
std::int64_t FloorPixel(float value)
{
  // Only a NaN differs from itself. The clamp comes before the cast because converting a float
  // outside the integer's range is undefined.
  return value == value ? static_cast<std::int64_t>(std::floor(std::clamp(value, -2.0e9f, 2.0e9f))) : 0;
}
std::int64_t CeilPixel(float value)
{
  return value == value ? static_cast<std::int64_t>(std::ceil(std::clamp(value, -2.0e9f, 2.0e9f))) : 0;
}

} // namespace

CRecordingFrame::CRecordingFrame() : m_stream(new CMemoryStream()) {}

CRecordingFrame::~CRecordingFrame()
{
  delete m_stream;
}

// Starts the fixed part of a record and empties the call's box, so areas must be added after this
// and before CloseCall.
void CRecordingFrame::BeginRecord(EOperation code)
{
  m_recordSize = 0;
  m_callBox = SDrawnBox();
  const auto value = static_cast<std::uintptr_t>(code);
  Append(&value, sizeof(value));
}

// Sends the fixed part to the stream in one write. Data of variable length is written to the
// stream after this, or it would land ahead of its own header.
void CRecordingFrame::EndRecord()
{
  m_stream->Write(m_record, m_recordSize);
}

void CRecordingFrame::Append(const void* bytes, std::uint32_t count)
{
  // No bounds test: m_record must hold the longest fixed part, which is Blit's. With 8-byte
  // pointers that is 8 + 8 + 16 + 16 + 8 = 56 bytes.
  std::memcpy(m_record + m_recordSize, bytes, count);
  m_recordSize += count;
}

void CRecordingFrame::WriteAddress(const void* address)
{
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  Append(&value, sizeof(value));
}

void CRecordingFrame::WriteInt(std::int32_t value)
{
  Append(&value, 4);
}

void CRecordingFrame::WriteFloat(float value)
{
  Append(&value, 4);
}

void CRecordingFrame::WriteRect(const CRect& rect)
{
  WriteInt(rect.left);
  WriteInt(rect.top);
  WriteInt(rect.right);
  WriteInt(rect.bottom);
}

void CRecordingFrame::WriteColor(const CColor* color)
{
  // A null colour is stored as 0, so the replay passes a colour object where the caller passed
  // null.
  const std::uint32_t value = color != nullptr ? color->GetBGRA() : 0;
  Append(&value, 4);
}

void CRecordingFrame::GrowBox(SDrawnBox& box, std::int64_t left, std::int64_t top, std::int64_t right,
                              std::int64_t bottom)
{
  if (left >= right || top >= bottom) {
    return;
  }
  // An empty box is replaced, not joined: joining 0..0 with 100..120 would stretch it to 0..120
  // and claim pixels never drawn.
  const bool first = box.left >= box.right;
  box.left = first ? left : std::min(box.left, left);
  box.top = first ? top : std::min(box.top, top);
  box.right = first ? right : std::max(box.right, right);
  box.bottom = first ? bottom : std::max(box.bottom, bottom);
}

CRect CRecordingFrame::BoxRect(const SDrawnBox& box)
{
  return CRect(ClampToInt(box.left), ClampToInt(box.top), ClampToInt(box.right), ClampToInt(box.bottom));
}

// Areas go to two boxes: the recording's, which can rule out a whole replay, and the call's, which
// CloseCall stores for skipping that call alone. Coordinates are 64-bit so that sums near the int
// limits do not overflow.
void CRecordingFrame::AddDrawnArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
  GrowBox(m_drawnBox, left, top, right, bottom);
  GrowBox(m_callBox, left, top, right, bottom);
}

CRect CRecordingFrame::GetDrawnArea() const
{
  return BoxRect(m_drawnBox);
}

void CRecordingFrame::CloseCall(EClipSafety clipSafety, const CRect& cover)
{
  // The span's end is the stream's present size, so this must follow the call's last write. The
  // next call is taken to start there.
  m_records.push_back(
      SRecordSpan{static_cast<std::uint32_t>(m_stream->GetSize()), BoxRect(m_callBox), clipSafety, cover});
}

void CRecordingFrame::AddDrawnLine(float x1, float y1, float x2, float y2)
{
  // The ends may come in either order. One pixel of margin is kept on each side, and one more on
  // the right and bottom because those are exclusive: x from 2.5 to 7.25 gives 1..10.
  AddDrawnArea(FloorPixel(std::min(x1, x2)) - 1, FloorPixel(std::min(y1, y2)) - 1, CeilPixel(std::max(x1, x2)) + 2,
               CeilPixel(std::max(y1, y2)) + 2);
}

bool CRecordingFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  if (source == nullptr || blitter == nullptr) {
    return false; // nothing that a replay could draw
  }
  BeginRecord(EOperation::Blit);
  WriteAddress(source);
  WriteRect(sourceRect);
  WriteRect(destRect);
  WriteAddress(blitter);
  EndRecord();
  // The alpha's length is known only to the blitter, so it is written after the fixed part, where
  // the replay has the blitter's address in hand to read it back.
  blitter->WriteAlpha(*m_stream);
  // A blitter may fill the destination (tiling) or draw the source's size at
  // its corner.
  AddDrawnArea(destRect);
  AddDrawnArea(destRect.left, destRect.top, std::int64_t(destRect.left) + sourceRect.Width(),
               std::int64_t(destRect.top) + sourceRect.Height());
  // Only the default blitter on a plain frame with pixels may be clipped anywhere and claim to
  // cover its destination; the rest are closed as ClipRowsOnly without a cover.
  if (blitter != &DefaultBlitter() || (source->GetFormat() & FrameEncodingMask) != FrameEncodingPlain ||
      source->GetPixelData() == nullptr) {
    CloseCall(ClipRowsOnly);
    return true;
  }
  // A plain frame copied pixel for pixel: it covers the destination where
  // the source has pixels for all of it.
  CRect sourceBounds;
  source->GetBounds(sourceBounds);
  // Covering needs equal sizes and a source rectangle inside the source. For a 64 pixel wide
  // source, columns 32..96 fail on 96 > 64, and the cover stays empty.
  const bool whole = sourceRect.Width() == destRect.Width() && sourceRect.Height() == destRect.Height() &&
                     sourceRect.left >= sourceBounds.left && sourceRect.top >= sourceBounds.top &&
                     sourceRect.right <= sourceBounds.right && sourceRect.bottom <= sourceBounds.bottom;
  CloseCall(ClipAnywhere, whole ? destRect : CRect());
  return true;
}

void CRecordingFrame::ClearRect(const CRect& rect)
{
  BeginRecord(EOperation::ClearRect);
  WriteRect(rect);
  EndRecord();
  AddDrawnArea(rect);
  CloseCall(ClipAnywhere, rect);
}

bool CRecordingFrame::FillRect(const CRect& rect, const CColor* color)
{
  BeginRecord(EOperation::FillRect);
  WriteRect(rect);
  WriteColor(color);
  EndRecord();
  AddDrawnArea(rect);
  CloseCall(ClipAnywhere, rect);
  return true;
}

void CRecordingFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  BeginRecord(EOperation::DrawLine);
  WriteInt(x1);
  WriteInt(y1);
  WriteInt(x2);
  WriteInt(y2);
  WriteColor(color);
  EndRecord();
  // Both end points belong to the line while the box's far sides are exclusive, hence the 1: (5,5)
  // to (2,9) gives 2,5 to 6,10.
  AddDrawnArea(std::min(x1, x2), std::min(y1, y2), std::int64_t(std::max(x1, x2)) + 1,
               std::int64_t(std::max(y1, y2)) + 1);
  CloseCall(ClipNowhere);
}

void CRecordingFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  BeginRecord(EOperation::DrawLineAntialiased);
  WriteFloat(x1);
  WriteFloat(y1);
  WriteFloat(x2);
  WriteFloat(y2);
  WriteColor(color);
  EndRecord();
  AddDrawnLine(x1, y1, x2, y2);
  CloseCall(ClipNowhere);
}

void CRecordingFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                                 const CRect& clip)
{
  BeginRecord(EOperation::DrawLineAntialiasedClipped);
  WriteFloat(x1);
  WriteFloat(y1);
  WriteFloat(x2);
  WriteFloat(y2);
  WriteColor(color);
  WriteRect(clip);
  EndRecord();
  // The box ignores the clip, so it may be larger than what is drawn; that can only make a replay
  // visit the call needlessly.
  AddDrawnLine(x1, y1, x2, y2);
  CloseCall(ClipNowhere);
}

void CRecordingFrame::PutPixel(int x, int y, const CColor* color)
{
  BeginRecord(EOperation::PutPixel);
  WriteInt(x);
  WriteInt(y);
  WriteColor(color);
  EndRecord();
  AddDrawnArea(x, y, std::int64_t(x) + 1, std::int64_t(y) + 1);
  CloseCall(ClipAnywhere);
}

void CRecordingFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  BeginRecord(EOperation::RemapRect);
  WriteRect(rect);
  // Only the map's address is kept, so a replay uses the entries the map holds at that time.
  WriteAddress(map);
  EndRecord();
  AddDrawnArea(rect);
  CloseCall(ClipAnywhere);
}

void CRecordingFrame::RemapRects(const SRectRemap* run, int count)
{
  if (count <= 0) {
    return;
  }
  // The rectangles and maps are written as they stand: no padding between.
  static_assert(sizeof(SRectRemap) == sizeof(CRect) + sizeof(void*));
  BeginRecord(EOperation::RemapRects);
  WriteInt(count);
  EndRecord();
  // The run bypasses m_record, whose size is fixed while the count is the caller's.
  m_stream->Write(run, static_cast<std::uint32_t>(count) * sizeof(SRectRemap));
  for (int i = 0; i < count; ++i) {
    AddDrawnArea(run[i].rect);
  }
  CloseCall(ClipAnywhere);
}

void CRecordingFrame::DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter)
{
  if (blitter == nullptr || count <= 0) {
    return; // nothing that a replay could draw
  }
  // The placements are written as they stand: a pointer and two ints, no padding between.
  static_assert(sizeof(SFramePlacement) == sizeof(void*) + 8);
  BeginRecord(EOperation::DrawFrames);
  WriteAddress(blitter);
  WriteInt(count);
  EndRecord();
  blitter->WriteAlpha(*m_stream);
  m_stream->Write(run, static_cast<std::uint32_t>(count) * sizeof(SFramePlacement));
  // Starts inside out so that the first real bounds win every min and max. If no frame has any
  // area it stays that way, and AddDrawnArea ignores it.
  SDrawnBox box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  for (int i = 0; i < count; ++i) {
    if (run[i].frame != nullptr) {
      CRect bounds;
      run[i].frame->GetBounds(bounds);
      if (bounds.left < bounds.right && bounds.top < bounds.bottom) {
        // Bounds are moved to the placement: 0..16 placed at x 100 covers 100..116. They are taken
        // now, so a frame that grows before the replay is still judged by its old size.
        box.left = std::min(box.left, std::int64_t(bounds.left) + run[i].x);
        box.top = std::min(box.top, std::int64_t(bounds.top) + run[i].y);
        box.right = std::max(box.right, std::int64_t(bounds.right) + run[i].x);
        box.bottom = std::max(box.bottom, std::int64_t(bounds.bottom) + run[i].y);
      }
    }
  }
  AddDrawnArea(box.left, box.top, box.right, box.bottom);
  CloseCall(ClipRowsOnly);
}

void CRecordingFrame::RecordState(const void* bytes, std::uint32_t count)
{
  BeginRecord(EOperation::State);
  WriteInt(static_cast<std::int32_t>(count));
  EndRecord();
  m_stream->Write(bytes, count);
  CloseCall(ClipAnywhere);
}

void CRecordingFrame::Reset()
{
  // The toolkit records every tracked window each frame: copying an empty
  // stream in empties this one but keeps its buffer for the next recording.
  static const CMemoryStream kEmpty;
  // Stream, box and spans are emptied together, because the spans' ends are offsets into this
  // stream.
  m_stream->CopyFrom(kEmpty);
  m_drawnBox = SDrawnBox();
  m_records.clear();
}

// The end mark gets no span, so skipping hidden calls stops in front of it and the replay reads it
// as a code.
void CRecordingFrame::EndRecording()
{
  BeginRecord(EOperation::End);
  EndRecord();
}

void CRecordingFrame::Replay()
{
  ReplayFrom(0);
}

std::uint32_t CRecordingFrame::CallStart(std::size_t call) const
{
  // Calls lie end to end: with ends at 40 and 100, call 1 starts at 40.
  return call == 0 ? 0 : m_records[call - 1].end;
}

void CRecordingFrame::ReplayFrom(std::uint32_t position)
{
  CRect visible;
  if (m_frame != nullptr) {
    m_frame->GetBounds(visible);
  }
  const auto size = static_cast<std::uint32_t>(m_stream->GetSize());
  // Nothing is read when the target shows none of the drawn area. The position test also keeps the
  // reader's unsigned subtraction from wrapping.
  if (m_frame == nullptr || !Overlaps(visible, GetDrawnArea()) || position > size) {
    return;
  }
  CRecordReader in(m_stream->GetData(), size);
  in.SetPosition(position);
  // The calls' spans let the replay step over the calls that the bounds do
  // not show: a small area replayed out of a whole screen's drawing.
  std::size_t call = 0;
  for (;;) {
    // Brings the call index up to the reader, past calls just drawn or lying before the starting
    // position.
    while (call < m_records.size() && m_records[call].end <= in.GetPosition()) {
      ++call;
    }
    // Skips only from a call's exact start; a replay begun inside a call reads on from there. Each
    // skip lands on the next call's start, so a row of hidden calls is passed in one loop.
    while (call < m_records.size() && in.GetPosition() == CallStart(call) && !Overlaps(visible, m_records[call].area)) {
      if (m_records[call].end > size) {
        return; // a recording cut short
      }
      in.SetPosition(m_records[call++].end);
    }
    const auto code = static_cast<EOperation>(in.Address());
    if (!in.Ok() || code == EOperation::End) {
      return;
    }
    switch (code) {
    case EOperation::Blit: {
      auto* source = reinterpret_cast<CFrameInterface*>(in.Address());
      const CRect sourceRect = in.Rect();
      const CRect destRect = in.Rect();
      auto* blitter = reinterpret_cast<CBlitter*>(in.Address());
      // Without the blitter the length of the alpha that follows is unknown, so the replay cannot
      // step over the record and ends.
      if (!in.Ok() || blitter == nullptr) {
        return;
      }
      DrawAtRecordedAlpha(blitter, *m_stream, in, [&] {
        if (source != nullptr) {
          m_frame->Blit(source, sourceRect, destRect, blitter);
        }
      });
      break;
    }
    case EOperation::DrawFrames: {
      auto* blitter = reinterpret_cast<CBlitter*>(in.Address());
      const std::int32_t count = in.Int();
      if (!in.Ok() || blitter == nullptr || count <= 0) {
        return;
      }
      bool whole = true;
      DrawAtRecordedAlpha(blitter, *m_stream, in, [&] {
        whole = ReplayRun<SFramePlacement>(
            in, count, [&](const SFramePlacement* piece, int n) { m_frame->DrawFrames(piece, n, blitter); });
      });
      // The blitter already has its own alpha back here, even when the run was cut short.
      if (!whole) {
        return;
      }
      break;
    }
    case EOperation::RemapRects: {
      const std::int32_t count = in.Int();
      if (!in.Ok() || count <= 0 ||
          !ReplayRun<SRectRemap>(in, count, [&](const SRectRemap* piece, int n) { m_frame->RemapRects(piece, n); })) {
        return;
      }
      break;
    }
    case EOperation::ClearRect: {
      const CRect rect = in.Rect();
      if (in.Ok()) {
        // The qualified call runs the base class's version; a plain call would reach this class's
        // override and record into the stream being replayed. If the read ran short, the draw is
        // left out and the next code read ends the loop.
        CProxyFrame::ClearRect(rect);
      }
      break;
    }
    case EOperation::FillRect: {
      const CRect rect = in.Rect();
      const CColor* color = in.Color();
      if (in.Ok()) {
        CProxyFrame::FillRect(rect, color);
      }
      break;
    }
    case EOperation::DrawLine: {
      // Declared one after another because initialisers run left to right, whereas the order of
      // reads placed in a call's arguments would be unspecified.
      const int x1 = in.Int(), y1 = in.Int(), x2 = in.Int(), y2 = in.Int();
      const CColor* color = in.Color();
      if (in.Ok()) {
        CProxyFrame::DrawLine(x1, y1, x2, y2, color);
      }
      break;
    }
    case EOperation::DrawLineAntialiased: {
      const float x1 = in.Float(), y1 = in.Float(), x2 = in.Float(), y2 = in.Float();
      const CColor* color = in.Color();
      if (in.Ok()) {
        CProxyFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
      }
      break;
    }
    case EOperation::DrawLineAntialiasedClipped: {
      const float x1 = in.Float(), y1 = in.Float(), x2 = in.Float(), y2 = in.Float();
      const CColor* color = in.Color();
      // Read after the colour, as it was written.
      const CRect clip = in.Rect();
      if (in.Ok()) {
        CProxyFrame::DrawLineAntialiasedClipped(x1, y1, x2, y2, color, clip);
      }
      break;
    }
    case EOperation::PutPixel: {
      const int x = in.Int(), y = in.Int();
      const CColor* color = in.Color();
      if (in.Ok()) {
        CProxyFrame::PutPixel(x, y, color);
      }
      break;
    }
    case EOperation::RemapRect: {
      const CRect rect = in.Rect();
      const auto* map = reinterpret_cast<const CPaletteValue*>(in.Address());
      if (in.Ok()) {
        CProxyFrame::RemapRect(rect, map);
      }
      break;
    }
    case EOperation::State: {
      // Nothing to draw: the values are stepped over.
      const std::int32_t count = in.Int();
      // The sum is made in 64 bits so that a large count cannot wrap and pass the test.
      if (!in.Ok() || count < 0 || std::uint64_t{in.GetPosition()} + static_cast<std::uint64_t>(count) > size) {
        return;
      }
      in.SetPosition(in.GetPosition() + static_cast<std::uint32_t>(count));
      break;
    }
    default:
      // An unknown code has an unknown length, so there is no next record to find.
      return; // not a code this frame writes
    }
  }
}
