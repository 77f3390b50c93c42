#include "frontend/screens/LoadingPictures.h"

#include "core/ApplicationShell.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/Timing.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/BmpImage.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/ImageFileIo.h"
#include "graphics/ScreenFrame.h"
#include "platform/PlatformClock.h"

#include <string>
#include <vector>

namespace
{

constexpr int kPresentsToFillEveryBuffer = 4;

// A picture file as a 16-bit frame of its own size; null when it has no pixels.
std::unique_ptr<CFrame> LoadPicture(const char* path)
{
  std::vector<std::uint8_t> bytes;
  // A missing picture is no damage: the start-up goes on without it.
  if (!ReadWholeFile(path, 0, bytes)) {
    return nullptr;
  }
  // The frame is sized from the header, so the header must first be checked
  // against the file: a damaged one would otherwise have gigabytes allocated
  // and cleared before the reader refused the rows.
  SBmpHeader header;
  if (const EBmpProblem problem = CheckBmpPixels(bytes.data(), bytes.size(), header); problem != EBmpProblem::None) {
    LogContentProblem(path, (std::string("picture not shown: ") + DescribeBmpProblem(problem)).c_str());
    return nullptr;
  }
  auto frame = std::make_unique<CFrame>();
  frame->Create(header.width, header.height, 16);
  if (!ReadFrameBmp(*frame, bytes.data(), bytes.size(), nullptr) || frame->GetPixelData() == nullptr) {
    LogContentProblem(path, "picture not shown: its pixels do not read");
    return nullptr;
  }
  return frame;
}

} // namespace

CLoadingPictures::CLoadingPictures() = default;

CLoadingPictures::~CLoadingPictures() = default;

void CLoadingPictures::ShowPicture(const char* path)
{
  std::unique_ptr<CFrame> picture = LoadPicture(path);
  if (picture == nullptr) {
    return;
  }
  WaitForMinimumTime();
  GetKeyboardState().Clear(true);
  m_lastShown = GetTickCount();
  if (m_lastShown == 0) {
    m_lastShown = 1; // 0 means nothing shown yet
  }
  m_picture = std::move(picture);
  DrawOnScreen(m_picture.get());
  ++m_shownCount;
}

void CLoadingPictures::Run(CFrame* picture)
{
  if (picture == nullptr || picture->GetPixelData() == nullptr) {
    return;
  }
  DrawOnScreen(picture);
  GetKeyboardState().Clear(true);
}

void CLoadingPictures::WaitForMinimumTime() const
{
  if (m_lastShown == 0) {
    return;
  }
  const auto minimum = static_cast<std::uint32_t>(m_minimumDisplayTime * 1000.0f);
  while (GetTickCount() - m_lastShown < minimum) {
    PumpMessages();
    if (GetKeyboardState().TakeNextPressed() != 0) {
      return;
    }
    PlatformSleepOrStep(10);
  }
}

void CLoadingPictures::DrawOnScreen(CFrame* picture)
{
  CScreenFrame* screen = GetScreenFrame();
  if (screen == nullptr || picture == nullptr) {
    return;
  }
  CRect source;
  picture->GetBounds(source);
  const CRect whole{0, 0, screen->GetWidth(), screen->GetHeight()};
  const bool sameSize = picture->GetWidth() == screen->GetWidth() && picture->GetHeight() == screen->GetHeight();
  for (int i = 0; i < kPresentsToFillEveryBuffer; ++i) {
    screen->Lock();
    if (sameSize) {
      screen->DrawFrame(picture, 0, 0, &DefaultBlitter());
    } else {
      screen->Blit(picture, source, whole, &NormalScaleBlitter());
    }
    screen->Unlock();
    screen->Present();
  }
}
