// Loading pictures: the bytes as a picture shown while the game loads.

#include "FuzzHarness.h"

#include "frontend/LoadingPictures.h"
#include "graphics/BmpImage.h"
#include "graphics/Frame.h"

namespace
{

std::vector<std::string> LoadingPictureSeeds()
{
  CFrame picture;
  picture.Create(9, 4, 8);
  picture.CreateDefaultPalette();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      *picture.GetPixelAddress(x, y) = static_cast<std::uint8_t>(x * 17 + y);
    }
  }
  std::vector<std::uint8_t> bytes;
  EncodeFrameBmp(picture, bytes);
  return {std::string(bytes.begin(), bytes.end())};
}

} // namespace

TAVREL_FUZZ_TARGET(loadingpictures, &LoadingPictureSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Picture.bmp", bytes);
  CLoadingPictures pictures;
  pictures.ShowPicture("Picture.bmp");
}
