#include "world/ScreenShotFile.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "graphics/Frame.h"
#include "graphics/TgaImage.h"

#include <cstdint>
#include <cstdio>

namespace
{
constexpr int kScreenShotLimit = 100;

// A 16-bit (5-6-5) frame as 24 bits, blue first as the TGA stores them;
// every channel widened by repeating its top bits.
void ConvertRgb565To24(const CFrame& source, CFrame& out)
{
  out.Create(source.GetWidth(), source.GetHeight(), 24);
  for (int y = 0; y < source.GetHeight(); ++y) {
    const std::uint8_t* from = source.GetPixelAddress(0, y);
    std::uint8_t* to = out.GetPixelAddress(0, y);
    for (int x = 0; x < source.GetWidth(); ++x, from += 2, to += 3) {
      const unsigned pixel = from[0] | (from[1] << 8);
      const unsigned red = (pixel >> 11) & 0x1F;
      const unsigned green = (pixel >> 5) & 0x3F;
      const unsigned blue = pixel & 0x1F;
      to[0] = static_cast<std::uint8_t>((blue << 3) | (blue >> 2));
      to[1] = static_cast<std::uint8_t>((green << 2) | (green >> 4));
      to[2] = static_cast<std::uint8_t>((red << 3) | (red >> 2));
    }
  }
}

} // namespace

bool WriteScreenShotFile(CFrame& frame)
{
  for (int number = 0; number < kScreenShotLimit; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "Screen Shot %02d.TGA", number);
    if (FileExists(name, kOpenAsIs)) {
      continue;
    }
    CFrame copy;
    bool written;
    if (frame.GetBitDepth() != 16) {
      written = WriteRleTga(frame, name, kOpenAsIs);
    } else {
      ConvertRgb565To24(frame, copy);
      written = WriteRleTga(copy, name, kOpenAsIs);
    }
    // A full disk or a read-only folder must not look like a taken picture.
    if (!written) {
      LogContentProblem(name, "screen shot not written (the write failed)");
    }
    return written;
  }
  LogContentProblem("Screen Shot 99.TGA", "screen shot not written (every name is taken)");
  return false;
}
