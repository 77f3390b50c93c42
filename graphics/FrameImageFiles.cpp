// CFrame's own BMP and TGA files, over the image readers and writers.

#include "graphics/BmpImage.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/ImageFileIo.h"
#include "graphics/PaletteValue.h"
#include "graphics/TgaImage.h"

#include <vector>

bool CFrame::LoadBMP(const char* path, bool readPalette, CPaletteValue* palette)
{
  // Everything is checked before the palette goes, so that a file that
  // cannot be read leaves the frame as it was.
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, 0, bytes) || !IsReadableFrameBmp(bytes.data(), bytes.size())) {
    return false;
  }
  // The given palette may be the frame's own, which is freed below.
  CPaletteValue givenCopy;
  if (palette != nullptr && palette == m_palette) {
    givenCopy.CopyFrom(*palette);
    palette = &givenCopy;
  }
  FreePalette();
  const bool paletteRead = !readPalette || ReadBmpPalette(*this, bytes.data(), bytes.size());
  ReadFrameBmp(*this, bytes.data(), bytes.size(), palette);
  if (palette != nullptr) {
    GetPalette().CopyFrom(*palette);
  }
  return paletteRead;
}

bool CFrame::LoadBMPPalette(const char* path)
{
  std::vector<std::uint8_t> bytes;
  SBmpHeader header;
  if (!ReadWholeFile(path, 0, bytes) || !ReadBmpHeader(bytes.data(), bytes.size(), header) ||
      header.bitsPerPixel != 8) {
    return false;
  }
  FreePalette();
  return ReadBmpPalette(*this, bytes.data(), bytes.size());
}

bool CFrame::SaveBMP(const char* path)
{
  return WriteFrameBmp(*this, path);
}

bool CFrame::SaveTGA(const char* path, std::uint32_t openFlags)
{
  if (GetBitDepth() != 16) {
    return WriteRleTga(*this, path, openFlags);
  }
  // TGA files hold no 16-bit pixels: the writer gets a 24-bit copy, taken
  // from the pixels whatever the hot spot.
  CFrame copy;
  copy.Create(GetWidth(), GetHeight(), 24);
  const CRect pixels(0, 0, GetWidth(), GetHeight());
  if (!copy.BlitWithBlitter(this, pixels, pixels, &DefaultBlitter())) {
    return false; // no pixels, or an encoding the copy blitter cannot convert
  }
  return WriteRleTga(copy, path, openFlags);
}
