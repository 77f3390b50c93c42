// TGA images: the bytes read as a TGA file into a frame at each depth the
// game asks for (the first byte chooses it), and what is accepted is drawn.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "graphics/Frame.h"
#include "graphics/TgaImage.h"

#include <cstring>
#include <memory>

namespace
{

std::string ToString(const std::vector<std::uint8_t>& bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> TgaSeeds()
{
  std::vector<std::string> seeds;
  CFrame sprite;
  GraphicsTest::FillSprite32(sprite, 23, 11, 1);
  std::vector<std::uint8_t> encoded;
  EncodeRleTga(sprite, encoded);
  seeds.push_back(std::string(1, '\0') + ToString(encoded));
  for (const char* name : {"Interface/Menu Background.tga", "Fonts/-Small.tga", "Models/Crate/-Idle/Idle 0000.tga"}) {
    const std::string file = ReadDataFile(name);
    if (!file.empty()) {
      seeds.push_back(std::string(1, '\x01') + file);
    }
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(tga, &TgaSeeds, EFuzzFatal::Finding)
{
  std::string file = bytes;
  const int depths[] = {8, 16, 24, 32};
  const int depth = depths[TakeChoice(file, 4)];
  // A copy of exactly the file's bytes, so that a read past the end is seen.
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size() + 1]);
  std::memcpy(exact.get(), file.data(), file.size());
  CFrame frame;
  if (ReadTgaIntoFrame(frame, exact.get(), file.size(), "fuzz.tga", nullptr, depth) != 0) {
    ExerciseFrame(frame);
  }
}
