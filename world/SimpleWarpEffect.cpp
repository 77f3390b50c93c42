/*
 * Lays a moving or still texture over a sprite frame for the length of one draw; plain 8-bit
 * frames get a palette tint instead. SkinFrame writes a skinned copy of the frame's pixel blocks
 * into the shared scratch buffer and swaps it into the frame. RestoreFrame must follow with the
 * same frame, to swap the original blocks back and free the buffer; until then further skin calls
 * do nothing. The last run-block skin is remembered with its inputs, so an unchanged frame can be
 * lent the same bytes again. The choice of sequence also travels in network packets.
 */
#include "world/SimpleWarpEffect.h"

#include "core/PropertyBuilder.h"
#include "graphics/GamePalette.h"
#include "graphics/Model.h"
#include "graphics/PaletteValue.h"
#include "graphics/Sequence.h"
#include "net/NetPacket.h"
#include "world/WarpScratchBuffer.h"
#include "world/WarpSkinning.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

class CSimpleWarpEffectMessage : public CRenderEffectCreateMessage
{
public:
  const char* GetName() const override { return "CSimpleWarpEffect network create"; }
  bool Receive(CNetPacket& packet, int) override { return CSimpleWarpEffect::ReceiveNetMessage(packet); }
};

// The level of every effect whose skins animate by themselves.
constexpr float kAnimatedLevel = 0.6f;
constexpr int kStreamCount = 3;
// RestoreFrame pairs position i here with slot i of m_savedBlocks and m_lent, while Lend takes the
// slot from the enum value, so this order must match the enum's.
constexpr EFrameStream kStreams[kStreamCount] = {EFrameStream::Main, EFrameStream::Alpha, EFrameStream::Translucent};

// Rounds up to a multiple of four, so 10 gives 12 and 12 stays 12; each stream's copy then starts
// at a four-byte offset in the scratch buffer.
std::uint32_t AlignedSize(std::uint32_t size)
{
  return (size + 3u) & ~3u;
}

// value mod n in 0..n-1, for any finite value; NaN gives 0.
int WrappedIndex(double value, int n)
{
  // Written as a negated less-than so that NaN, which fails the comparison, lands here too. The
  // bound keeps the cast below within 64 bits; values beyond it also give 0.
  if (!(std::fabs(value) < 9.0e15)) {
    return 0;
  }
  const auto whole = static_cast<std::int64_t>(value);
  // The remainder keeps the sign of the dividend: -1 with n = 4 gives -1, which the next line
  // turns into 3.
  const std::int64_t wrapped = whole % n;
  return static_cast<int>(wrapped < 0 ? wrapped + n : wrapped);
}

std::uint32_t Level255(float level)
{
  const long rounded = std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f);
  return static_cast<std::uint32_t>(rounded);
}

// The alpha stream of a 16-bit frame holds pixels only in a banded frame
// without translucent stream; beside translucent pixels it holds their bare
// alpha bytes, which are not pixels to skin.
bool StreamHoldsPixels(const CFrame& frame, EFrameStream stream)
{
  if (stream != EFrameStream::Alpha) {
    return true;
  }
  return (frame.GetFormat() & FrameEncodingMask) == FrameEncodingBandedRuns && frame.GetTranslucentData() == nullptr;
}

} // namespace

IMPLEMENT_PERSISTENT(CSimpleWarpEffect, 1.0f, CWarpEffect)

void CSimpleWarpEffect::DeclareProperties(CPropertyBuilder<CSimpleWarpEffect>& p)
{
  p.AddDescriptor(new CIndexEnumProperty("Warp Effect", CFieldAccess::Of(&CSimpleWarpEffect::m_warpEffect), 4,
                                         &GetSequenceTableList, 1, false));
}

CSimpleWarpEffect::~CSimpleWarpEffect()
{
  // An effect that goes while its frame is skinned gives the frame its
  // blocks back, or the frame would keep pointing into the scratch buffer.
  if (m_applied != 0) {
    RestoreFrame(m_skinnedFrame);
  }
}

CNetMessage& CSimpleWarpEffect::GetNetMessage()
{
  static CSimpleWarpEffectMessage message;
  return message;
}

void CSimpleWarpEffect::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetNetMessage());
}

bool CSimpleWarpEffect::ReceiveNetMessage(CNetPacket& packet)
{
  auto* effect = new CSimpleWarpEffect();
  if (!effect->ReadNetState(packet)) {
    delete effect;
    return false;
  }
  SetReceivedRenderEffect(effect);
  return true;
}

bool CSimpleWarpEffect::WriteNetState(CNetPacket& packet, bool withType)
{
  // The base part goes first and the index last, as one byte; ReadNetState takes them in that
  // order, and an index above 255 would lose its high bits.
  CWarpEffect::WriteNetState(packet, withType);
  packet.WriteByte(static_cast<std::uint8_t>(m_warpEffect));
  return true;
}

bool CSimpleWarpEffect::ReadNetState(CNetPacket& packet)
{
  const float intensity = m_intensity;
  const float speed = m_speed;
  std::uint8_t index = 0;
  if (!CWarpEffect::ReadNetState(packet) || !packet.ReadByte(index)) {
    // The base read may have changed these before a later read failed, so both are put back;
    // m_warpEffect is not assigned until the reads have succeeded.
    m_intensity = intensity;
    m_speed = speed;
    return false;
  }
  m_warpEffect = index;
  return true;
}

CSequence* CSimpleWarpEffect::GetWarpSequence() const
{
  CSequence* sequence = GetSequenceTable().GetSequence(m_warpEffect);
  return sequence != nullptr && sequence->GetFrameCount() > 0 ? sequence : nullptr;
}

float CSimpleWarpEffect::GetSpeed() const
{
  const CSequence* sequence = GetWarpSequence();
  return sequence != nullptr ? sequence->GetFramesPerSecond() : 0.0f;
}

float CSimpleWarpEffect::GetLevel() const
{
  return GetSpeed() != 0.0f ? kAnimatedLevel : m_intensity;
}

// A moving sequence is indexed by time: 10 frames a second at 1.26 seconds gives 12.6, rounded to
// 13, which is index 5 of 8. A still one is indexed by intensity: 5 frames at 0.6 give 4 * 0.6 +
// 0.5 = 2.9, cut to 2, and intensity 1 reaches the last, 4.
int CSimpleWarpEffect::GetTextureIndex(int frameCount, float gameTime) const
{
  if (frameCount <= 0) {
    return 0;
  }
  const float speed = GetSpeed();
  if (speed != 0.0f) {
    return WrappedIndex(std::nearbyint(static_cast<double>(speed) * gameTime), frameCount);
  }
  return WrappedIndex(std::trunc(static_cast<double>(frameCount - 1) * m_intensity + 0.5), frameCount);
}

bool CSimpleWarpEffect::FindTexture(const CFrame& frame, float gameTime, SWarpTexture& texture) const
{
  CSequence* sequence = GetWarpSequence();
  if (sequence == nullptr) {
    return false;
  }
  const int count = static_cast<int>(sequence->GetFrameCount());
  const CFrame* skin = sequence->GetFrame(static_cast<std::uint32_t>(GetTextureIndex(count, gameTime)));
  // The skin must hold plain pixels of the frame's own depth, because its texels are read by
  // direct offset with no run decoding or conversion.
  if (skin == nullptr || skin->GetPixelData() == nullptr || (skin->GetFormat() & FrameEncodingMask) != 0 ||
      skin->GetBitDepth() != frame.GetBitDepth() || skin->GetWidth() <= 0 || skin->GetHeight() <= 0) {
    return false;
  }
  texture.pixels = skin->GetPixelData();
  texture.rowOffsets = skin->GetRowOffsets();
  texture.columnMask = (1u << skin->GetWidthBits()) - 1;
  texture.rowMask = (1u << skin->GetHeightBits()) - 1;
  // One past the end of the last row, counted in texels. It sizes the comparison and the copy of
  // the texels in SkinRunBlocks.
  texture.texelCount = skin->GetRowOffsets()[skin->GetHeight() - 1] + static_cast<std::uint32_t>(skin->GetWidth());
  texture.originX = frame.GetOffsetX();
  texture.originY = frame.GetOffsetY();
  return true;
}

void CSimpleWarpEffect::SkinFrame(CFrame* frame)
{
  SkinFrameAt(frame, GetWarpGameTime());
}

void CSimpleWarpEffect::SkinFrameAt(CFrame* frame, float gameTime)
{
  // One frame at a time: the scratch buffer holds one skin.
  if (frame == nullptr || m_applied != 0 || IsScratchBufferInUse() || frame->GetPixelData() == nullptr) {
    return;
  }
  SWarpTexture texture;
  const std::uint32_t encoding = frame->GetFormat() & FrameEncodingMask;
  // The texture is still unfilled here; the 8-bit branch of SkinPlainFrame does not read it.
  if (frame->GetBitDepth() == 8 && encoding == FrameEncodingPlain) {
    // A paletted frame is tinted through the palette's blend table instead.
    SkinPlainFrame(*frame, texture);
    return;
  }
  if (frame->GetBitDepth() != 16 || !FindTexture(*frame, gameTime, texture)) {
    return;
  }
  switch (encoding) {
  case FrameEncodingBandedRuns:
  case FrameEncodingByteRuns:
    // The frame load steps leave a 16-bit sprite with a pixel block of byte
    // runs: left alone, a beaming member would show no skin at all.
    SkinRunBlocks(*frame, texture, false);
    break;
  case FrameEncodingPackedRuns:
    SkinRunBlocks(*frame, texture, true);
    break;
  case FrameEncodingPlain:
    SkinPlainFrame(*frame, texture);
    break;
  default:
    break;
  }
}

void CSimpleWarpEffect::Lend(CFrame& frame, EFrameStream stream, std::uint8_t* block)
{
  const auto slot = static_cast<std::size_t>(stream);
  // The exchange returns the frame's own block, which is kept for RestoreFrame; from here the
  // frame points into the scratch buffer.
  m_savedBlocks[slot] = frame.ExchangeStreamBlock(stream, block);
  m_lent[slot] = 1;
}

namespace
{

// The bytes a skin of run blocks reads: each stream's block and row table,
// then the texture's texels and row table.
struct SInputPieces {
  struct SPiece {
    const void* at;
    std::size_t size;
  };
  SPiece pieces[2 * kStreamCount + 2];
  int count = 0;
  std::size_t total = 0;

  void Add(const void* at, std::size_t size)
  {
    pieces[count++] = SPiece{at, size};
    total += size;
  }
  // Compares against the pieces laid end to end. Their boundaries are not stored in the bytes; the
  // sizes in the numbers array settle those.
  bool Equal(const std::vector<std::uint8_t>& bytes) const
  {
    if (bytes.size() != total) {
      return false;
    }
    std::size_t offset = 0;
    for (int i = 0; i < count; ++i) {
      if (std::memcmp(bytes.data() + offset, pieces[i].at, pieces[i].size) != 0) {
        return false;
      }
      offset += pieces[i].size;
    }
    return true;
  }
  void CopyTo(std::vector<std::uint8_t>& bytes) const
  {
    bytes.resize(total);
    std::size_t offset = 0;
    for (int i = 0; i < count; ++i) {
      std::memcpy(bytes.data() + offset, pieces[i].at, pieces[i].size);
      offset += pieces[i].size;
    }
  }
};

} // namespace

void CSimpleWarpEffect::SkinRunBlocks(CFrame& frame, const SWarpTexture& texture, bool packed)
{
  SRunStream streams[kStreamCount];
  std::uint32_t total = 0;
  for (int i = 0; i < kStreamCount; ++i) {
    if (packed && kStreams[i] == EFrameStream::Alpha) {
      continue; // packed frames keep their alpha bytes
    }
    if (StreamHoldsPixels(frame, kStreams[i])) {
      streams[i] = frame.GetStream(kStreams[i]);
      total += streams[i].Exists() ? AlignedSize(streams[i].size) : 0;
    }
  }
  if (total == 0) {
    return;
  }
  const std::uint32_t level = Level255(GetLevel());
  const bool replace = GetLevel() >= 1.0f;
  const int width = frame.GetWidth();
  const int height = frame.GetHeight();

  std::array<std::uint32_t, 16> numbers{};
  SInputPieces inputs;
  numbers[0] = packed ? 1 : 0;
  numbers[1] = static_cast<std::uint32_t>(width);
  numbers[2] = static_cast<std::uint32_t>(height);
  // 256 lies outside what Level255 returns, so a replaced skin is not taken for a blend: a level
  // of 0.999 also rounds to 255 yet still blends.
  numbers[3] = replace ? 256 : level;
  numbers[4] = static_cast<std::uint32_t>(texture.originX);
  numbers[5] = static_cast<std::uint32_t>(texture.originY);
  numbers[6] = texture.columnMask;
  numbers[7] = texture.rowMask;
  numbers[8] = texture.texelCount;
  numbers[9] = total;
  for (int i = 0; i < kStreamCount; ++i) {
    if (streams[i].Exists()) {
      numbers[10 + static_cast<std::size_t>(i)] = streams[i].size;
      inputs.Add(streams[i].block, streams[i].size);
      inputs.Add(streams[i].rowOffsets, static_cast<std::size_t>(std::max(height, 0)) * sizeof(std::uint32_t));
    }
  }
  inputs.Add(texture.pixels, static_cast<std::size_t>(texture.texelCount) * 2);
  inputs.Add(texture.rowOffsets, (static_cast<std::size_t>(texture.rowMask) + 1) * sizeof(std::uint32_t));
  // Decided before AcquireScratchBuffer, which may replace the buffer and lose its contents. The
  // cheap tests come first and the byte comparison last; contents are compared instead of
  // addresses because memory can change in place.
  const bool reuse = m_lastSkin.recorded && m_lastSkin.stamp == GetScratchBufferStamp() &&
                     GetScratchBufferCapacity() >= total && m_lastSkin.numbers == numbers &&
                     inputs.Equal(m_lastSkin.bytes);

  std::uint8_t* scratch = AcquireScratchBuffer(total);
  m_scratchSize = total;
  for (int i = 0; i < kStreamCount; ++i) {
    if (!streams[i].Exists()) {
      continue;
    }
    if (reuse) {
      // The bytes at this offset are the skin of these very inputs.
    } else if (packed) {
      replace ? SkinPackedRunsReplace(streams[i], scratch, width, height, texture)
              : SkinPackedRunsBlend(streams[i], scratch, width, height, texture, level);
    } else {
      replace ? SkinRunsReplace(streams[i], scratch, width, height, texture)
              : SkinRunsBlend(streams[i], scratch, width, height, texture, level);
    }
    Lend(frame, kStreams[i], scratch);
    // The same stepping as in total: blocks of 10 and 7 bytes lie at offsets 0 and 12 and need 20
    // bytes.
    scratch += AlignedSize(streams[i].size);
  }
  if (!reuse) {
    m_lastSkin.numbers = numbers;
    inputs.CopyTo(m_lastSkin.bytes);
    m_lastSkin.recorded = true;
  }
  // Read after the acquire, so the next reuse test compares with the buffer as this skin left it.
  m_lastSkin.stamp = GetScratchBufferStamp();
  m_skinnedFrame = &frame;
  m_applied = 1;
}

// Overwrites the scratch buffer without touching m_lastSkin, so the reuse test in SkinRunBlocks
// depends on the stamp to notice it.
void CSimpleWarpEffect::SkinPlainFrame(CFrame& frame, const SWarpTexture& texture)
{
  const int width = frame.GetWidth();
  const int height = frame.GetHeight();
  const int pitch = frame.GetPitch();
  // The pitch counts pixels, not bytes: a pitch of 32 and 10 rows at 2 bytes a pixel give 640. Row
  // padding is included.
  const std::uint32_t bytes =
      static_cast<std::uint32_t>(pitch) * static_cast<std::uint32_t>(height) * frame.GetBytesPerPixel();
  if (width <= 0 || height <= 0 || bytes == 0) {
    return;
  }
  std::uint8_t* scratch = AcquireScratchBuffer(bytes);
  m_scratchSize = bytes;
  const std::uint8_t* own = frame.GetPixelData();
  if (frame.GetBitDepth() == 8) {
    // Row 0 of the 40/60 table: each index mixed with palette entry 0.
    const CPaletteValue& table = GetAlpha40_60Table();
    std::memcpy(scratch, own, bytes);
    if (table.HasData() && table.GetKind() == PaletteKindBlend) {
      for (std::uint32_t i = 0; i < bytes; ++i) {
        scratch[i] = table.GetData()[own[i]];
      }
    }
  } else {
    const float level = GetLevel();
    SkinPlainPixels(own, scratch, width, height, pitch, texture, Level255(level), level >= 1.0f);
  }
  Lend(frame, EFrameStream::Main, scratch);
  m_skinnedFrame = &frame;
  m_applied = 1;
}

void CSimpleWarpEffect::RestoreFrame(CFrame* frame)
{
  // A call for another frame changes nothing, so the loan stays open until its own frame comes
  // back.
  if (m_applied == 0 || frame == nullptr || frame != m_skinnedFrame) {
    return;
  }
  ReleaseScratchBuffer();
  for (int i = 0; i < kStreamCount; ++i) {
    if (m_lent[i] != 0) {
      frame->ExchangeStreamBlock(kStreams[i], m_savedBlocks[i]);
    }
    m_savedBlocks[i] = nullptr;
    m_lent[i] = 0;
  }
  m_skinnedFrame = nullptr;
  m_scratchSize = 0;
  m_applied = 0;
}
