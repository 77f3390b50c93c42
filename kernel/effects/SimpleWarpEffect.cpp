/*
 * Dresses a frame in a texture for one blit by swapping its pixel blocks, then puts its own blocks
 * back. SkinFrameAt chooses the path: run-length frames borrow a skin from m_skins, made on a
 * miss, while plain frames are copied into the scratch buffer. Both paths go through Lend, which
 * saves the frame's block for each stream so that RestoreFrame can return it. While m_applied or
 * the buffer's in-use mark is set, a second frame is refused.
 */
#include "kernel/effects/SimpleWarpEffect.h"

#include "core/PropertyBuilder.h"
#include "graphics/DrawingRunsLoan.h"
#include "graphics/GamePalette.h"
#include "graphics/Model.h"
#include "graphics/PaletteValue.h"
#include "graphics/Sequence.h"
#include "kernel/effects/WarpScratchBuffer.h"
#include "kernel/effects/WarpSkinning.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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
// Lend files a saved block under the stream's enum value while RestoreFrame finds it by its place
// here, so the order must follow the enum values 0, 1 and 2.
constexpr EFrameStream kStreams[kStreamCount] = {EFrameStream::Main, EFrameStream::Alpha, EFrameStream::Translucent};

std::uint32_t AlignedSize(std::uint32_t size)
{
  return (size + 3u) & ~3u;
}

// value mod n in 0..n-1, for any finite value; NaN gives 0.
int WrappedIndex(double value, int n)
{
  // Negated so that NaN, which fails the comparison, lands here as well; the bound also keeps the
  // cast below within 64 bits.
  if (!(std::fabs(value) < 9.0e15)) {
    return 0;
  }
  const auto whole = static_cast<std::int64_t>(value);
  // The remainder keeps the sign of the value: -1 % 4 is -1, which the next line turns into 3.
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
  // The base class asks the virtual GetSpeed, so the speed byte describes the sequence rather than
  // m_speed: 15 frames per second is sent as 120.
  CWarpEffect::WriteNetState(packet, withType);
  packet.WriteByte(static_cast<std::uint8_t>(m_warpEffect));
  return true;
}

bool CSimpleWarpEffect::ReadNetState(CNetPacket& packet)
{
  // The base read stores both values before the index byte is read, so a packet that ends between
  // them needs the old ones put back.
  const float intensity = m_intensity;
  const float speed = m_speed;
  std::uint8_t index = 0;
  if (!CWarpEffect::ReadNetState(packet) || !packet.ReadByte(index)) {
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

int CSimpleWarpEffect::GetTextureIndex(int frameCount, float gameTime) const
{
  if (frameCount <= 0) {
    return 0;
  }
  const float speed = GetSpeed();
  if (speed != 0.0f) {
    // Frames per second times seconds, rounded to a whole frame and wrapped: speed 10 at 1.26 s
    // gives 12.6, so 13, which is frame 5 of 8.
    return WrappedIndex(std::nearbyint(static_cast<double>(speed) * gameTime), frameCount);
  }
  // A still sequence uses the intensity to pick the frame, rounded to the nearest: with 5 frames,
  // 0.7 gives 3.3 and so frame 3, and 1 gives the last, frame 4.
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
  // Texels are addressed straight through the row offsets, so the skin must be plain and of the
  // frame's depth; the size checks also keep the last-row lookup below in range.
  if (skin == nullptr || skin->GetPixelData() == nullptr || (skin->GetFormat() & FrameEncodingMask) != 0 ||
      skin->GetBitDepth() != frame.GetBitDepth() || skin->GetWidth() <= 0 || skin->GetHeight() <= 0) {
    return false;
  }
  texture.pixels = skin->GetPixelData();
  texture.rowOffsets = skin->GetRowOffsets();
  // The masks make the texture repeat: 6 width bits give 63, so column 70 reads column 6.
  texture.columnMask = (1u << skin->GetWidthBits()) - 1;
  texture.rowMask = (1u << skin->GetHeightBits()) - 1;
  // The end of the last row, counted in texels. It bounds the eight-texel loads of the blend and
  // sets how many texels the skin cache compares.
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
  m_savedBlocks[slot] = frame.ExchangeStreamBlock(stream, block);
  m_lent[slot] = 1;
}

void CSimpleWarpEffect::SkinRunBlocks(CFrame& frame, const SWarpTexture& texture, bool packed)
{
  SRunStream streams[kStreamCount];
  std::uint32_t blockSizes[kStreamCount] = {0, 0, 0};
  std::uint32_t total = 0;
  for (int i = 0; i < kStreamCount; ++i) {
    if (packed && kStreams[i] == EFrameStream::Alpha) {
      continue; // packed frames keep their alpha bytes
    }
    if (StreamHoldsPixels(frame, kStreams[i])) {
      streams[i] = frame.GetStream(kStreams[i]);
      // Rounded sizes keep each copy on a multiple of 4 inside one allocation: streams of 10 and 6
      // bytes start at 0 and 12, for a total of 20. A size of 0 tells LendSkin to leave that
      // stream alone.
      blockSizes[i] = streams[i].Exists() ? AlignedSize(streams[i].size) : 0;
      total += blockSizes[i];
    }
  }
  if (total == 0) {
    return;
  }
  const std::uint32_t level = Level255(GetLevel());
  // Tested on the unrounded level: 0.999 also rounds to 255 but is still blended.
  const bool replace = GetLevel() >= 1.0f;
  const int width = frame.GetWidth();
  const int height = frame.GetHeight();

  // Zeroed, so that the entries of absent streams and the unused last three compare equal between
  // calls.
  CWarpSkinCache::SNumbers numbers{};
  CWarpSkinInputs inputs;
  numbers[0] = packed ? 1 : 0;
  numbers[1] = static_cast<std::uint32_t>(width);
  numbers[2] = static_cast<std::uint32_t>(height);
  // 256 lies outside the blend levels 0..255, so a replaced skin is not mistaken for one blended
  // at 255.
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
      // Three streams with two pieces each, plus the two of the texture, fill kMaxPieces exactly;
      // another piece needs a larger limit, as Add ignores what does not fit.
      inputs.Add(streams[i].block, streams[i].size);
      inputs.Add(streams[i].rowOffsets, static_cast<std::size_t>(std::max(height, 0)) * sizeof(std::uint32_t));
    }
  }
  inputs.Add(texture.pixels, static_cast<std::size_t>(texture.texelCount) * 2);
  // A masked row can be any from 0 to rowMask, so a mask of 63 takes 64 offsets.
  inputs.Add(texture.rowOffsets, (static_cast<std::size_t>(texture.rowMask) + 1) * sizeof(std::uint32_t));

  CWarpSkinCache::SSkin* skin = m_skins.Find(numbers, inputs);
  if (skin == nullptr) {
    skin = &m_skins.Add(numbers, inputs, total);
    std::uint8_t* copy = skin->blocks.data();
    for (int i = 0; i < kStreamCount; ++i) {
      if (!streams[i].Exists()) {
        continue;
      }
      if (packed) {
        replace ? SkinPackedRunsReplace(streams[i], copy, width, height, texture)
                : SkinPackedRunsBlend(streams[i], copy, width, height, texture, level);
      } else {
        replace ? SkinRunsReplace(streams[i], copy, width, height, texture)
                : SkinRunsBlend(streams[i], copy, width, height, texture, level);
      }
      // LendSkin steps through the blocks by the same rounded sizes; the two must agree.
      copy += blockSizes[i];
    }
  } else if (packed && skin->lends == 2 && frame.GetLevelRuns() != nullptr && streams[0].Exists() &&
             frame.ValidateRunLengthStreams()) {
    // A skin lent again is worth the drawing form its frame has too (the
    // runs are the same, only their colours differ). Its rows are walked
    // unchecked, so only those of a sound frame: damaged rows are skinned too.
    auto runs = std::make_unique<CDrawingRuns>();
    // The main stream's copy comes first in the blocks, and skinning changes pixels but not the
    // run layout, so the frame's own row offsets fit it. The test for exactly two lends makes this
    // a single attempt; if it fails, the skin is lent without a drawing form.
    if (runs->Derive(SRunStream{skin->blocks.data(), streams[0].size, streams[0].rowOffsets}, width, height)) {
      skin->drawingRuns = std::move(runs);
    }
  }
  LendSkin(frame, *skin, blockSizes);
}

void CSimpleWarpEffect::LendSkin(CFrame& frame, CWarpSkinCache::SSkin& skin, const std::uint32_t* blockSizes)
{
  // Nothing is written to the scratch buffer: it is held as the mark that a
  // frame is skinned.
  AcquireScratchBuffer(0);
  m_scratchSize = 0;
  std::uint8_t* block = skin.blocks.data();
  for (int i = 0; i < kStreamCount; ++i) {
    if (blockSizes[i] != 0) {
      // The cache still owns the block. Its entry cannot be recycled while lent, because
      // SkinFrameAt turns away new frames until RestoreFrame has run.
      Lend(frame, kStreams[i], block);
      block += blockSizes[i];
    }
  }
  if (skin.drawingRuns != nullptr) {
    LendDrawingRuns(frame, skin.drawingRuns.get());
    m_drawingRunsLent = true;
  }
  m_skinnedFrame = &frame;
  m_applied = 1;
}

void CSimpleWarpEffect::SkinPlainFrame(CFrame& frame, const SWarpTexture& texture)
{
  const int width = frame.GetWidth();
  const int height = frame.GetHeight();
  const int pitch = frame.GetPitch();
  const std::uint32_t bytes =
      static_cast<std::uint32_t>(pitch) * static_cast<std::uint32_t>(height) * frame.GetBytesPerPixel();
  // Leaving before the buffer is acquired matters: with m_applied still 0, RestoreFrame would not
  // release it.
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
  // EndFrameDraw also passes frames that SkinFrame refused, and those must not end the loan of
  // another frame.
  if (m_applied == 0 || frame == nullptr || frame != m_skinnedFrame) {
    return;
  }
  ReleaseScratchBuffer();
  if (m_drawingRunsLent) {
    LendDrawingRuns(*frame, nullptr);
    m_drawingRunsLent = false;
  }
  for (int i = 0; i < kStreamCount; ++i) {
    if (m_lent[i] != 0) {
      // The returned pointer is the lent block, which belongs to the cache or the scratch buffer,
      // so it is dropped and not freed.
      frame->ExchangeStreamBlock(kStreams[i], m_savedBlocks[i]);
    }
    m_savedBlocks[i] = nullptr;
    m_lent[i] = 0;
  }
  m_skinnedFrame = nullptr;
  m_scratchSize = 0;
  m_applied = 0;
}
