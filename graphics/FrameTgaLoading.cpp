// CFrame::LoadTGA: source art becomes a display-ready frame through the load
// steps. One buffer, shared by all loads, holds the file; loading is not
// re-entrant, which the busy flag enforces.

#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/PaletteValue.h"
#include "graphics/TgaImage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr std::size_t kMinimumTgaBuffer = 65536;
constexpr std::uint8_t kTgaRunLengthTrueColour = 10;

std::vector<std::uint8_t>& SharedTgaBuffer()
{
  static std::vector<std::uint8_t> buffer;
  return buffer;
}

bool g_tgaLoadBusy = false;

class CTgaLoadScope
{
public:
  CTgaLoadScope()
  {
    if (g_tgaLoadBusy) {
      FatalError("Fatal Error loading a Frame", "There was load recursion in the TGA loader");
    }
    g_tgaLoadBusy = true;
  }
  ~CTgaLoadScope() { g_tgaLoadBusy = false; }
  CTgaLoadScope(const CTgaLoadScope&) = delete;
  CTgaLoadScope& operator=(const CTgaLoadScope&) = delete;
};

// Reads the whole file into the shared buffer; the number of bytes, or -1.
long ReadIntoSharedBuffer(const char* path, std::uint32_t openFlags)
{
  CFileHandle file;
  if (!file.Open(path, openFlags | kOpenRead)) {
    return -1;
  }
  const std::int32_t size = file.GetSize();
  if (size < 0) {
    return -1;
  }
  std::vector<std::uint8_t>& buffer = SharedTgaBuffer();
  const std::size_t needed = std::max<std::size_t>(static_cast<std::size_t>(size), kMinimumTgaBuffer);
  if (buffer.size() < needed) {
    buffer.resize(std::max(buffer.size() * 2, needed));
  }
  if (file.Read(buffer.data(), static_cast<std::uint32_t>(size)) != static_cast<std::uint32_t>(size)) {
    return -1;
  }
  return size;
}

// An uncompressed image is compressed in place the first time it loads; one
// that cannot be written (a read-only folder or archive) is still shown as it
// stands, and the log says why it stays uncompressed.
void LogWriteProtectedTga(const char* path)
{
  LogContentProblem(path, "is an uncompressed TGA and is write protected: it is loaded as it stands. The game "
                          "compresses an uncompressed TGA when it can write it; run the game once where it can.");
}

} // namespace

bool CFrame::LoadTGA(const char* path, const CFrameLoadSteps* steps, const CPaletteValue* givenPalette,
                     std::uint32_t openFlags)
{
  const CFrameLoadSteps& list = steps != nullptr ? *steps : GetDefaultFrameLoadSteps();
  CTgaLoadScope busy;
  const long size = ReadIntoSharedBuffer(path, openFlags);
  if (size < 0) {
    return false;
  }
  const std::uint8_t* bytes = SharedTgaBuffer().data();
  delete m_palette;
  m_palette = nullptr;
  m_format &= ~FramePaletteFlag;

  STgaHeader header;
  const bool valid = ReadTgaHeader(bytes, static_cast<std::size_t>(size), header);
  if (valid && header.imageType != kTgaRunLengthTrueColour) {
    if (!CanWriteFile(path, openFlags)) {
      LogWriteProtectedTga(path);
    } else {
      CFrame compressed;
      if (ReadTgaIntoFrame(compressed, bytes, static_cast<std::size_t>(size), path, nullptr, header.pixelDepth) != 0 &&
          !WriteRleTga(compressed, path, openFlags)) {
        LogContentProblem(path, "image not compressed in place (the write failed); the old file is kept");
      }
    }
  }
  CPaletteValue* readPalette = const_cast<CPaletteValue*>(givenPalette);
  const int depth = valid ? header.pixelDepth : 32;
  if (ReadTgaIntoFrame(*this, bytes, static_cast<std::size_t>(size), path, readPalette, depth) == 0) {
    LogRefusedTga(path, bytes, static_cast<std::size_t>(size));
    return false;
  }
  list.Apply(*this);
  DeriveDrawingRuns();
  if (givenPalette != nullptr) {
    SetPalette(*givenPalette);
  }
  return m_pixelData != nullptr;
}
