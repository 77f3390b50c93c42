#include "world/LoadingScreen.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/IntroPictures.h"
#include "core/PersistentObject.h"
#include "core/Timing.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"

namespace
{

constexpr int kTicksAtBegin = 3;

// The loading screen that object reads and file opens tick; null while none loads.
CLoadingScreen* g_activeLoadingScreen = nullptr;

void TickActive()
{
  if (g_activeLoadingScreen != nullptr) {
    g_activeLoadingScreen->Tick();
  }
}

void TickActiveOnObjectLoad(CPersistentObject*)
{
  TickActive();
}

void StopTicking()
{
  g_activeLoadingScreen = nullptr;
  SetObjectLoadCallback(nullptr);
  SetLoadingScreenTick(nullptr);
}

const bool kLoadingScreenResetAdded = AddEngineStateReset(&StopTicking);

} // namespace

CLoadingScreen::CLoadingScreen() = default;

CLoadingScreen::~CLoadingScreen()
{
  if (g_activeLoadingScreen == this) {
    StopTicking();
  }
}

void CLoadingScreen::SetAnimation(std::unique_ptr<CSequence> animation)
{
  m_animation = std::move(animation);
  m_frameIndex = 0;
}

void CLoadingScreen::SetPictures(std::unique_ptr<CIntroPictures> pictures, std::unique_ptr<CFrame> picture)
{
  m_pictures = std::move(pictures);
  m_picture = std::move(picture);
}

void CLoadingScreen::Begin()
{
  m_loading = true;
  ShowNextPicture();
  for (int i = 0; i < kTicksAtBegin; ++i) {
    Tick();
  }
  m_tickCalls = 0;
  g_activeLoadingScreen = this;
  SetObjectLoadCallback(&TickActiveOnObjectLoad);
  SetLoadingScreenTick(&TickActive);
}

void CLoadingScreen::ShowNextPicture()
{
  if (m_pictures != nullptr && m_picture != nullptr) {
    m_pictures->Run(m_picture.get());
  }
}

void CLoadingScreen::End()
{
  m_loading = false;
  if (g_activeLoadingScreen == this) {
    StopTicking();
  }
}

void CLoadingScreen::Tick()
{
  TickAt(GetTickCount());
}

void CLoadingScreen::TickAt(std::uint32_t tick)
{
  if (!m_loading) {
    return;
  }
  ++m_tickCalls;
  if (tick - m_lastFrameTick <= kFrameInterval) {
    return;
  }
  const std::uint32_t frameCount = m_animation != nullptr ? m_animation->GetFrameCount() : 0;
  if (GetScreenFrame() != nullptr && frameCount > 0) {
    const double exact = static_cast<double>(m_animation->GetFramesPerSecond()) * tick * 0.001;
    // A damaged rate must not make the cast undefined: such a rate shows frame 0.
    const bool usable = exact >= 0.0 && exact < 1.8e19;
    const auto target = usable ? static_cast<std::uint64_t>(exact) % frameCount : 0;
    if (target != static_cast<std::uint64_t>(m_frameIndex)) {
      m_frameIndex = (m_frameIndex + 1) % static_cast<int>(frameCount);
      DrawFrame(m_animation->GetFrame(static_cast<std::uint32_t>(m_frameIndex)));
    }
  }
  m_lastFrameTick = tick;
}

void CLoadingScreen::DrawFrame(CFrame* frame)
{
  CScreenFrame* screen = GetScreenFrame();
  if (frame == nullptr || screen == nullptr) {
    return;
  }
  // The animation shows at full brightness even in the middle of a fade.
  const float brightness = screen->GetBrightness();
  screen->SetBrightness(1.0f);
  screen->Lock();
  // The sequence's own blitter: its frames are run-length sprites, which the
  // plain copy (and the screen's brightness copy) do not draw.
  screen->DrawFrame(frame, kFrameX, kFrameY, m_animation->GetBlitter());
  screen->Unlock();
  screen->Present();
  screen->SetBrightness(brightness);
  ++m_framesDrawn;
}
