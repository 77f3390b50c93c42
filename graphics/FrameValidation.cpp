// Validation of run-length streams that come from outside (frame files):
// the drawing routines walk rows without checks, so every row must lie in
// its block and cover exactly the frame's width before a frame is drawn.

#include "graphics/Frame.h"

#include <vector>

namespace
{

enum class ERowSyntax { ByteRuns, PackedRuns };

// Every row parses inside the block and covers the width. pixelsPerRow
// receives, per row, the alpha bytes the row needs: every pixel (byte runs)
// or every literal pixel and repeat run (packed runs).
bool ValidateRows(const SRunStream& stream, int height, int width, int pixelBytes, ERowSyntax syntax,
                  std::uint32_t* alphaBytesPerRow)
{
  for (int y = 0; y < height; ++y) {
    std::uint32_t alphaBytes = 0;
    auto count = [&](const SRunInfo& run) { alphaBytes += run.repeat ? 1 : static_cast<std::uint32_t>(run.count); };
    const std::uint32_t end = syntax == ERowSyntax::ByteRuns
                                  ? WalkByteRunRow(stream, stream.rowOffsets[y], width, pixelBytes, count)
                                  : WalkPackedRunRow(stream, stream.rowOffsets[y], width, pixelBytes, count);
    if (end == 0) {
      return false;
    }
    if (alphaBytesPerRow != nullptr) {
      alphaBytesPerRow[y] = alphaBytes;
    }
  }
  return true;
}

bool ValidateAlphaBytes(const SRunStream& stream, int height, const std::uint32_t* alphaBytesPerRow)
{
  for (int y = 0; y < height; ++y) {
    const std::uint64_t offset = stream.rowOffsets[y];
    if (offset < 4 || offset + alphaBytesPerRow[y] > stream.size) {
      return false;
    }
  }
  return true;
}

bool BlockIsSound(const std::uint8_t* block, const std::uint32_t* rows, const SRunStream& view)
{
  if (block == nullptr) {
    return true;
  }
  if (rows == nullptr) {
    return false;
  }
  // A block the frame cannot read (size field beyond what was handed over,
  // or smaller than its own size field) shows as a missing stream.
  return view.Exists() && ReadBlockSize(block) == view.size && view.size >= 4;
}

} // namespace

bool CFrame::ValidateRunLengthStreams() const
{
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  if (encoding == FrameEncodingPlain || m_pixelData == nullptr) {
    return true;
  }
  const int pixelBytes = GetBytesPerPixel();
  if (pixelBytes == 0 || (encoding != FrameEncodingBandedRuns && encoding != FrameEncodingByteRuns &&
                          encoding != FrameEncodingPackedRuns)) {
    return false;
  }
  const SRunStream main = GetStream(EFrameStream::Main);
  const SRunStream translucent = GetStream(EFrameStream::Translucent);
  const SRunStream alpha = GetStream(EFrameStream::Alpha);
  if (!BlockIsSound(m_pixelData, m_rowOffsets, main) ||
      !BlockIsSound(m_translucentData, m_translucentRowOffsets, translucent) ||
      !BlockIsSound(m_alphaData, m_alphaRowOffsets, alpha) || !main.Exists()) {
    return false;
  }
  const ERowSyntax syntax = encoding == FrameEncodingPackedRuns ? ERowSyntax::PackedRuns : ERowSyntax::ByteRuns;
  std::vector<std::uint32_t> alphaBytes(m_height);
  if (!ValidateRows(main, m_height, m_width, pixelBytes, syntax, nullptr)) {
    return false;
  }
  if (translucent.Exists() && !ValidateRows(translucent, m_height, m_width, pixelBytes, syntax, alphaBytes.data())) {
    return false;
  }
  // The alpha stream holds pixels in 32-bit frames (a band or a copy of the
  // translucent stream) and in a banded frame without translucent stream;
  // otherwise bare alpha bytes for the translucent pixels.
  const bool alphaHoldsPixels = pixelBytes == 4 || (encoding == FrameEncodingBandedRuns && !translucent.Exists());
  if (alphaHoldsPixels) {
    return !alpha.Exists() || ValidateRows(alpha, m_height, m_width, pixelBytes, syntax, nullptr);
  }
  if (!translucent.Exists()) {
    return true;
  }
  return alpha.Exists() && ValidateAlphaBytes(alpha, m_height, alphaBytes.data());
}
