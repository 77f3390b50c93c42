#include "graphics/PixelFormatConversion.h"

#include "graphics/ColorTables.h"
#include "graphics/DitherErrorRing.h"
#include "graphics/Frame.h"

#include <cstring>
#include <vector>

namespace
{

std::uint16_t Pack(const std::uint8_t* bgr)
{
  return PackRGB565(bgr[2], bgr[1], bgr[0]);
}

void Append16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Rewrites one packed-run stream of 4-byte pixels; alphaOnly keeps only the
// alpha bytes of the stored pixels.
void ConvertPackedStream(CFrame& frame, EFrameStream which, bool alphaOnly)
{
  const SRunStream stream = frame.GetStream(which);
  if (!stream.Exists()) {
    return;
  }
  const int height = frame.GetHeight();
  std::vector<std::uint8_t> out(4, 0);
  std::uint32_t* table = BuildRowOffsetTable(0, static_cast<std::uint32_t>(height));
  for (int y = 0; y < height; ++y) {
    table[y] = static_cast<std::uint32_t>(out.size());
    std::uint32_t offset = stream.rowOffsets[y];
    int x = 0;
    while (x < frame.GetWidth() && offset < stream.size) {
      const std::uint8_t control = stream.block[offset++];
      if ((control & 0x80) != 0) {
        if (!alphaOnly) {
          out.push_back(control);
        }
        x += control & 0x7F;
        continue;
      }
      const int n = control & 0x3F;
      const int stored = (control & 0x40) != 0 ? n : 1;
      if (offset + 4u * stored > stream.size || n == 0) {
        break; // a damaged row ends here; validation rejects the frame
      }
      if (!alphaOnly) {
        out.push_back(control);
      }
      for (int i = 0; i < stored; ++i) {
        const std::uint8_t* p = stream.block + offset + 4 * i;
        if (alphaOnly) {
          out.push_back(p[3]);
        } else {
          Append16(out, Pack(p));
        }
      }
      offset += 4u * stored;
      x += n;
    }
  }
  const auto size = static_cast<std::uint32_t>(out.size());
  std::memcpy(out.data(), &size, 4);
  auto* block = new std::uint8_t[size];
  std::memcpy(block, out.data(), size);
  frame.SetStream(which, block, size, table);
}

} // namespace

namespace
{

// Plain 24- or 32-bit rows rewritten as 16-bit rows from the front of the
// block: row y's pixels end up at (y * pitch) * 2, which never passes the
// bytes still to be read.
void ConvertPlainTo16(CFrame& frame, bool dither)
{
  const int bytes = frame.GetBytesPerPixel();
  const int width = frame.GetWidth();
  const int pitch = frame.GetPitch();
  std::uint8_t* data = frame.GetPixelData();
  CDitherErrorRing ring;
  if (dither) {
    ring.Init(static_cast<std::uint32_t>(width), 0.5f);
  }
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* source = data + static_cast<std::size_t>(y) * pitch * bytes;
    std::uint8_t* out = data + static_cast<std::size_t>(y) * pitch * 2;
    for (int x = 0; x < width; ++x, source += bytes) {
      std::uint8_t blue = source[0], green = source[1], red = source[2];
      if (dither) {
        // All three channels at 31 levels: green too, which keeps grey ramps grey.
        DitherPixel(ring, red, green, blue, 31, 31, 31);
      }
      const std::uint16_t value = PackRGB565(red, green, blue);
      std::memcpy(out + 2 * static_cast<std::size_t>(x), &value, 2);
    }
  }
  ring.Free();
}

} // namespace

bool ConvertFrameTo16(CFrame& frame, bool dither)
{
  const int depth = frame.GetBitDepth();
  if (frame.GetPixelData() == nullptr || (depth != 24 && depth != 32)) {
    return true;
  }
  const std::uint32_t encoding = frame.GetFormat() & FrameEncodingMask;
  if (encoding == FrameEncodingPlain) {
    ConvertPlainTo16(frame, dither);
    frame.SetBitDepth(16);
    return true;
  }
  if (encoding == FrameEncodingPackedRuns && depth == 32) {
    // Packed runs were dithered before they were encoded.
    ConvertPackedStream(frame, EFrameStream::Main, false);
    ConvertPackedStream(frame, EFrameStream::Translucent, false);
    ConvertPackedStream(frame, EFrameStream::Alpha, true);
    frame.SetBitDepth(16);
  }
  return true;
}

bool ConvertFrameTo24(CFrame& frame)
{
  // Only plain 32-bit frames have a 24-bit form; run-length frames keep their
  // depth, as no stream of 3-byte packed runs exists.
  if (frame.GetPixelData() == nullptr || frame.GetBitDepth() != 32 ||
      (frame.GetFormat() & FrameEncodingMask) != FrameEncodingPlain) {
    return true;
  }
  const int width = frame.GetWidth();
  const int pitch = frame.GetPitch();
  std::uint8_t* data = frame.GetPixelData();
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* source = data + static_cast<std::size_t>(y) * pitch * 4;
    std::uint8_t* out = data + static_cast<std::size_t>(y) * pitch * 3;
    for (int x = 0; x < width; ++x, source += 4, out += 3) {
      out[0] = source[0];
      out[1] = source[1];
      out[2] = source[2];
    }
  }
  frame.SetBitDepth(24);
  return true;
}
