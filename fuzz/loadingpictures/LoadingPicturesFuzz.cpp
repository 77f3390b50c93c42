// Loading pictures: the bytes as a picture shown while the game loads.

#include "FuzzHarness.h"

#include "frontend/screens/LoadingPictures.h"
#include "graphics/BmpImage.h"
#include "graphics/Frame.h"

namespace
{

std::string EncodedBmp(CFrame& picture)
{
  std::vector<std::uint8_t> bytes;
  EncodeFrameBmp(picture, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Widths whose rows need padding: 9 bytes a row at 8 bits, 27 at 24.
std::vector<std::string> LoadingPictureSeeds()
{
  CFrame indexed;
  indexed.Create(9, 4, 8);
  indexed.CreateDefaultPalette();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      *indexed.GetPixelAddress(x, y) = static_cast<std::uint8_t>(x * 17 + y);
    }
  }
  // True colour: blue, green and red bytes of every pixel differ.
  CFrame trueColour;
  trueColour.Create(9, 5, 24);
  for (int y = 0; y < 5; ++y) {
    std::uint8_t* row = trueColour.GetPixelAddress(0, y);
    for (int x = 0; x < 9 * 3; ++x) {
      row[x] = static_cast<std::uint8_t>(x * 29 + y * 51);
    }
  }
  return {EncodedBmp(indexed), EncodedBmp(trueColour)};
}

} // namespace

TAVREL_FUZZ_TARGET(loadingpictures, &LoadingPictureSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Picture.bmp", bytes);
  CLoadingPictures pictures;
  pictures.ShowPicture("Picture.bmp");
}
