// BMP images: the bytes read as a palette and as a picture into a frame, and
// what is accepted is drawn.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/BmpImage.h"
#include "graphics/Frame.h"

#include <cstring>
#include <memory>

namespace
{

std::vector<std::string> BmpSeeds()
{
  std::vector<std::string> seeds;
  for (int depth : {8, 24}) {
    CFrame image;
    image.Create(21, 9, depth);
    GraphicsTest::FillRandom(image, static_cast<std::uint32_t>(depth));
    if (depth == 8) {
      image.CreateDefaultPalette();
    }
    std::vector<std::uint8_t> bytes;
    EncodeFrameBmp(image, bytes);
    seeds.emplace_back(bytes.begin(), bytes.end());
  }
  for (const char* name : {"Palettes/GamePalette.bmp"}) {
    seeds.push_back(ReadDataFile(name));
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(bmp, &BmpSeeds, EFuzzFatal::Finding)
{
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() + 1]);
  std::memcpy(exact.get(), bytes.data(), bytes.size());
  CFrame frame;
  ReadBmpPalette(frame, exact.get(), bytes.size());
  if (ReadFrameBmp(frame, exact.get(), bytes.size(), nullptr)) {
    ExerciseFrame(frame);
  }
}
