#include "graphics/RecordingFrame.h"

#include "core/Stream.h"
#include "graphics/Blitter.h"
#include "graphics/Color.h"

namespace
{

// The replay's scratch state, shared by every recording frame.
struct SReplayScratch {
  CMemoryStream alpha;      // a blitter's alpha saved around a replayed draw
  CColor color{0, 0, 0, 0}; // all channels 0 until a colour is met
  std::uint32_t lastValue = 0;
};

SReplayScratch& GetReplayScratch()
{
  static SReplayScratch scratch;
  return scratch;
}

// Reads the records of one replay; every read that runs short ends it.
class CRecordReader
{
public:
  explicit CRecordReader(CMemoryStream& stream) : m_stream(stream) {}

  bool Ok() const { return m_ok; }

  std::uintptr_t Address()
  {
    std::uintptr_t value = 0;
    Read(&value, sizeof(value));
    return value;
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
    if (value != scratch.lastValue) {
      scratch.color.Set(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                        static_cast<int>(value & 0xFF), 255);
      scratch.lastValue = value;
    }
    return &scratch.color;
  }
  CMemoryStream& Stream() { return m_stream; }

private:
  void Read(void* out, std::uint32_t n)
  {
    if (m_ok && m_stream.Read(out, n) != n) {
      m_ok = false;
    }
  }

  CMemoryStream& m_stream;
  bool m_ok = true;
};

} // namespace

CRecordingFrame::CRecordingFrame() : m_stream(new CMemoryStream()) {}

CRecordingFrame::~CRecordingFrame()
{
  delete m_stream;
}

void CRecordingFrame::WriteCode(EOperation code)
{
  const auto value = static_cast<std::uintptr_t>(code);
  m_stream->Write(&value, sizeof(value));
}

void CRecordingFrame::WriteAddress(const void* address)
{
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  m_stream->Write(&value, sizeof(value));
}

void CRecordingFrame::WriteInt(std::int32_t value)
{
  m_stream->Write(&value, 4);
}

void CRecordingFrame::WriteFloat(float value)
{
  m_stream->Write(&value, 4);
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
  const std::uint32_t value = color != nullptr ? color->GetBGRA() : 0;
  m_stream->Write(&value, 4);
}

bool CRecordingFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  if (source == nullptr || blitter == nullptr) {
    return false; // nothing that a replay could draw
  }
  WriteCode(EOperation::Blit);
  WriteAddress(source);
  WriteRect(sourceRect);
  WriteRect(destRect);
  WriteAddress(blitter);
  blitter->WriteAlpha(*m_stream);
  return true;
}

void CRecordingFrame::ClearRect(const CRect& rect)
{
  WriteCode(EOperation::ClearRect);
  WriteRect(rect);
}

bool CRecordingFrame::FillRect(const CRect& rect, const CColor* color)
{
  WriteCode(EOperation::FillRect);
  WriteRect(rect);
  WriteColor(color);
  return true;
}

void CRecordingFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  WriteCode(EOperation::DrawLine);
  WriteInt(x1);
  WriteInt(y1);
  WriteInt(x2);
  WriteInt(y2);
  WriteColor(color);
}

void CRecordingFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  WriteCode(EOperation::DrawLineAntialiased);
  WriteFloat(x1);
  WriteFloat(y1);
  WriteFloat(x2);
  WriteFloat(y2);
  WriteColor(color);
}

void CRecordingFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                                 const CRect& clip)
{
  WriteCode(EOperation::DrawLineAntialiasedClipped);
  WriteFloat(x1);
  WriteFloat(y1);
  WriteFloat(x2);
  WriteFloat(y2);
  WriteColor(color);
  WriteRect(clip);
}

void CRecordingFrame::PutPixel(int x, int y, const CColor* color)
{
  WriteCode(EOperation::PutPixel);
  WriteInt(x);
  WriteInt(y);
  WriteColor(color);
}

void CRecordingFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  WriteCode(EOperation::RemapRect);
  WriteRect(rect);
  WriteAddress(map);
}

void CRecordingFrame::Reset()
{
  // The toolkit records every tracked window each frame: copying an empty
  // stream in empties this one but keeps its buffer for the next recording.
  static const CMemoryStream kEmpty;
  m_stream->CopyFrom(kEmpty);
}

void CRecordingFrame::EndRecording()
{
  WriteCode(EOperation::End);
}

void CRecordingFrame::Replay()
{
  m_stream->Seek(0);
  CRecordReader in(*m_stream);
  for (;;) {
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
      if (!in.Ok() || blitter == nullptr) {
        return;
      }
      CMemoryStream& saved = GetReplayScratch().alpha;
      saved.Seek(0);
      blitter->WriteAlpha(saved);
      blitter->ReadAlpha(in.Stream());
      if (m_frame != nullptr && source != nullptr) {
        m_frame->Blit(source, sourceRect, destRect, blitter);
      }
      saved.Seek(0);
      blitter->ReadAlpha(saved);
      break;
    }
    case EOperation::ClearRect: {
      const CRect rect = in.Rect();
      if (in.Ok()) {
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
    default:
      return; // not a code this frame writes
    }
  }
}
