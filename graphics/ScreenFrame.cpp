/*
 * Keeps the screen's picture as a frame in memory and copies it to a platform display when it is
 * presented. SetMode must succeed first: it chooses a listed mode, opens the display, creates the
 * pixels and clears the buffers. Drawing then changes the pixels under a lock flag, and Present or
 * PresentIfChanged shows them; at full screen nothing is shown while that flag is set. Brightness
 * and palette changes go through ApplyPalette, while the timed fade factor takes effect in Blit.
 * The full-screen switch, the lock flag, the current screen and the shown palette are shared by
 * the whole process.
 */
#include "graphics/ScreenFrame.h"

#include "core/ApplicationShell.h"
#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "graphics/BrightnessBlitters.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/DisplaySettings.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenDepth.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformDisplay.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Process-wide display state: one screen per process.
bool g_fullScreenSwitch = true;
// A plain flag without a count: one Unlock ends the lock however many times Lock was called.
bool g_backBufferLocked = false;
// Not an owner: the first screen constructed enters itself here and its destructor takes it out.
CScreenFrame* g_theScreen = nullptr;

// These limits admit 640 x 480 (1.333) and 1280 x 1024 (1.25) but not 1920 x 1080 (1.778).
constexpr float kMinimumAspect = 1.2333333f;
constexpr float kMaximumAspect = 1.4333333f;
// UpdateFade counts a fade factor at or below this as dark.
constexpr float kDarkFactor = 0.001f;
constexpr float kDarkSecondsBeforeFadeIn = 5.0f;
// Matches the largest m_bufferCount that SetMode sets, two back buffers plus two.
constexpr int kPresentsToClearEveryBuffer = 4;

CPaletteValue& BlackPalette()
{
  static CPaletteValue palette;
  if (!palette.HasData()) {
    palette.SetKind(PaletteKindPalette);
    std::memset(palette.GetData(), 0, palette.GetSize());
  }
  return palette;
}

// Draws with the lock held for the duration, unless the caller holds it.
class CDrawLock
{
public:
  // Whether the lock was free is remembered, so a nested drawing call leaves the outer lock alone.
  // The flag has no count, and an inner unlock would end the outer lock too early.
  explicit CDrawLock(CScreenFrame& screen) : m_screen(screen), m_taken(!screen.IsLocked())
  {
    if (m_taken) {
      m_screen.Lock();
    }
  }
  ~CDrawLock()
  {
    if (m_taken) {
      m_screen.Unlock();
    }
  }
  // A copy would release the same lock a second time.
  CDrawLock(const CDrawLock&) = delete;
  CDrawLock& operator=(const CDrawLock&) = delete;

private:
  CScreenFrame& m_screen;
  bool m_taken;
};

CApplicationScreen* CreateScreen()
{
  return new CScreenFrame();
}

// The graphics subsystem gives the application its screen.
const bool kScreenFactoryRegistered = (SetScreenFactory(&CreateScreen), true);

} // namespace

// Tells which mode SetMode will use or has used; it is true even before a display is open.
bool IsFullScreen()
{
  return g_fullScreenSwitch;
}

// Changes the switch alone. An open display stays as it is until the next mode change.
void ResetFullScreenSwitch()
{
  g_fullScreenSwitch = true;
}

// Null until a screen has been constructed and again after that screen is destroyed.
CScreenFrame* GetScreenFrame()
{
  return g_theScreen;
}

IMPLEMENT_PERSISTENT(CScreenFrame, 1.0f, CPersistentFrame)

void CScreenFrame::DeclareProperties(CPropertyBuilder<CScreenFrame>&) {}

// A null backEnd selects the configured one. No display is opened here and there are no pixels to
// show until SetMode succeeds.
CScreenFrame::CScreenFrame(const char* backEnd)
{
  (void)kScreenFactoryRegistered;
  m_display = CreatePlatformDisplay(backEnd != nullptr ? backEnd : GetDisplayBackEnd(), GetGameWindow());
  BlackPalette();
  GetShownPalette().SetKind(PaletteKindPalette);
  g_backBufferLocked = false;
  CreateDefaultPalette();
  // The default palette's entries are zeroed, so the screen starts dark until a palette is
  // applied.
  std::memset(GetPalette().GetData(), 0, GetPalette().GetSize());
  // The first screen is the application's; another one (made by name from
  // content, say) must not take its place.
  if (g_theScreen == nullptr) {
    g_theScreen = this;
  }
}

CScreenFrame::~CScreenFrame()
{
  if (m_display != nullptr && m_display->IsOpen()) {
    // Black is presented several times so that no buffer of the flip chain keeps an old picture
    // when the display closes.
    for (int i = 0; i < kPresentsToClearEveryBuffer; ++i) {
      FillSolid(CRect{0, 0, GetWidth(), GetHeight()}, FillValue(kColorBlack));
      Present();
    }
  }
  ReleaseDisplay();
  if (g_theScreen == this) {
    g_theScreen = nullptr;
  }
}

// Closes the display but keeps the object, so SetMode can list modes and open it again.
void CScreenFrame::ReleaseDisplay()
{
  if (m_display != nullptr) {
    m_display->Close();
  }
}

bool CScreenFrame::DisplayModeFilter(int width, int height, int bitsPerPixel, int depthToUse, int modesListed)
{
  // The height test protects the division below, and the count test keeps ListModes from writing
  // past m_modes.
  if (bitsPerPixel != depthToUse || height <= 0 || modesListed >= kMaximumModes) {
    return false;
  }
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  return aspect > kMinimumAspect && aspect < kMaximumAspect && width >= 640 && height >= 480;
}

void CScreenFrame::ListModes(int depthToUse)
{
  m_modeCount = 0;
  if (m_display == nullptr) {
    return;
  }
  for (const SDisplayMode& mode : m_display->EnumerateModes()) {
    if (!DisplayModeFilter(mode.width, mode.height, mode.bitsPerPixel, depthToUse, static_cast<int>(m_modeCount))) {
      continue;
    }
    std::uint32_t depth = static_cast<std::uint32_t>(mode.bitsPerPixel);
    // A 16-bit mode whose green mask is not the six bits of 0x7E0 is listed as depth 15, which
    // later selects the 5-5-5 layout.
    if (depth == 16 && mode.greenMask != 0x7E0) {
      depth = 15;
    }
    m_modes[m_modeCount++] =
        SModeEntry{static_cast<std::uint32_t>(mode.width), static_cast<std::uint32_t>(mode.height), depth};
  }
  // Sorting must come first: std::unique drops only neighbouring duplicates, and ChooseMode relies
  // on the smaller widths standing in front.
  std::sort(m_modes, m_modes + m_modeCount, [](const SModeEntry& a, const SModeEntry& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  const auto end = std::unique(m_modes, m_modes + m_modeCount, [](const SModeEntry& a, const SModeEntry& b) {
    return a.width == b.width && a.height == b.height;
  });
  m_modeCount = static_cast<std::uint32_t>(end - m_modes);
}

// Takes the first listed mode that covers the request on both axes. With 640 x 480, 800 x 600 and
// 1024 x 768 listed, a request for 700 x 500 becomes 800 x 600. When none is large enough the
// arguments keep their values. The pointer refers into m_modes, so the next ListModes makes it
// stale.
const CScreenFrame::SModeEntry* CScreenFrame::ChooseMode(int& width, int& height) const
{
  for (std::uint32_t i = 0; i < m_modeCount; ++i) {
    const SModeEntry& mode = m_modes[i];
    if (static_cast<int>(mode.width) >= width && static_cast<int>(mode.height) >= height) {
      width = static_cast<int>(mode.width);
      height = static_cast<int>(mode.height);
      return &mode;
    }
  }
  return nullptr;
}

// Common exit for a failed mode change: the display is closed and the caller's size is set to
// zero.
bool CScreenFrame::FailMode(int* width, int* height)
{
  ReleaseDisplay();
  *width = 0;
  *height = 0;
  return false;
}

bool CScreenFrame::SetMode(int* width, int* height, int depth, int settingsDepth)
{
  if (width == nullptr || height == nullptr) {
    return false;
  }
  // The full-screen switch is not part of this test, so a change between window and full screen
  // has to close the display first, as SetWindowedMode does.
  if (depth == GetBitDepth() && *width == GetWidth() && *height == GetHeight() && m_display != nullptr &&
      m_display->IsOpen()) {
    return true;
  }
  // The lock must be off before the clearing loop at the end, because a full-screen present is
  // refused while it is set.
  Unlock();
  ReleaseDisplay();
  if (m_display == nullptr) {
    return FailMode(width, height);
  }
  // A window shows whatever depth the back buffer has: the platform converts
  // it when presenting, so the desktop's own depth sets no condition here.
  (void)settingsDepth;
  const int depthToUse = depth;
  ListModes(depthToUse);
  int chosenWidth = *width;
  int chosenHeight = *height;
  const SModeEntry* mode = ChooseMode(chosenWidth, chosenHeight);
  if (mode == nullptr) {
    return FailMode(width, height);
  }
  SDisplayMode platformMode{chosenWidth, chosenHeight, depthToUse, 0};
  // The mask tells the platform which 16-bit layout to open: five green bits for a mode listed as
  // 15, otherwise six.
  if (depthToUse == 16) {
    platformMode.greenMask = mode->depth == 15 ? 0x3E0u : 0x7E0u;
  }
  // Full screen is tried with two back buffers and then with one; a window asks for none.
  if (g_fullScreenSwitch) {
    m_backBufferCount = 2;
    if (!m_display->Open(platformMode, true, 2)) {
      m_backBufferCount = 1;
      if (!m_display->Open(platformMode, true, 1)) {
        return FailMode(width, height);
      }
    }
  } else {
    m_backBufferCount = 0;
    if (!m_display->Open(platformMode, false, 0)) {
      return FailMode(width, height);
    }
  }
  Create(chosenWidth, chosenHeight, depthToUse);
  if (GetPixelData() == nullptr) {
    return FailMode(width, height);
  }
  *width = chosenWidth;
  *height = chosenHeight;
  // Must precede the clearing below, since FillValue uses m_rgb565 to form 16-bit colours.
  if (depthToUse == 16) {
    ReadRgb565Setting(chosenWidth, chosenHeight);
  }
  // ApplyPalette overwrites the screen's own palette, so it is given a copy to read from.
  CPaletteValue palette;
  palette.CopyFrom(GetPalette());
  ApplyPalette(palette, true);
  // Gives 4, 3 or 2 presents for two, one or no back buffers, and ClearAllBuffers uses the same
  // count later.
  m_bufferCount = m_backBufferCount + 2;
  m_currentBuffer = 0;
  for (std::uint32_t i = 0; i < m_bufferCount; ++i) {
    ClearForPresent();
    Present();
  }
  return true;
}

void CScreenFrame::ReadRgb565Setting(int width, int height)
{
  // The default is 0 when the chosen size was listed with depth 15. A value in the settings file
  // overrides it, and the value used is written back so that the file always holds one.
  int defaultValue = 1;
  for (std::uint32_t i = 0; i < m_modeCount; ++i) {
    if (static_cast<int>(m_modes[i].width) == width && static_cast<int>(m_modes[i].height) == height &&
        m_modes[i].depth == 15) {
      defaultValue = 0;
    }
  }
  const int value = ReadSettingInt(GetSettingsFileName(), "Options", "Display is RGB 565", defaultValue);
  m_rgb565 = value != 0;
  WriteSettingInt(GetSettingsFileName(), "Options", "Display is RGB 565", value);
}

void CScreenFrame::ClearForPresent()
{
  const CPaletteValue& inverse = GetInverseColorTable();
  if (inverse.HasData()) {
    const CColor nearBlack(0, 0, 1, 255);
    FillSolid(CRect{0, 0, GetWidth(), GetHeight()}, FillValue(nearBlack));
  } else {
    FillSolid(CRect{0, 0, GetWidth(), GetHeight()}, FillValue(kColorBlack));
  }
}

// Only sets the flag. The pixels are in memory and need no mapping; the display itself is locked
// for a moment inside ShowBackBuffer.
void CScreenFrame::Lock()
{
  g_backBufferLocked = true;
}

void CScreenFrame::Unlock()
{
  g_backBufferLocked = false;
}

bool CScreenFrame::IsLocked() const
{
  return g_backBufferLocked;
}

void CScreenFrame::GetPresentSize(int& width, int& height) const
{
  m_display->GetClientSize(width, height);
  // The window's client area as the destination, never smaller than 64 x 64
  // (a width below 128 counts as 64).
  if (width < 128) {
    width = 64;
  }
  if (height < 64) {
    height = 64;
  }
}

// Shows the picture whether or not it changed. The kept copy is marked stale first, so the next
// PresentIfChanged cannot skip its work by comparing with an older picture.
bool CScreenFrame::Present()
{
  m_shownPictureValid = false;
  return ShowBackBuffer();
}

bool CScreenFrame::PresentIfChanged()
{
  if (m_display == nullptr || !m_display->IsOpen() || GetPixelData() == nullptr) {
    return false;
  }
  int width = 0;
  int height = 0;
  GetShownSize(width, height);
  // The comparison comes before the refresh limit, so a picture drawn back to what is already
  // shown also cancels a waiting present.
  if (IsShownPicture(width, height)) {
    m_presentPending = false;
    return false;
  }
  // Too soon after the last one: the picture is left pending for PresentScreenIfPending to try
  // again.
  if (IsBeforeNextRefresh()) {
    m_presentPending = true;
    return false;
  }
  // After a failure the kept picture is invalid, which also switches off the refresh limit, so the
  // next attempt is not delayed.
  if (!ShowBackBuffer()) {
    m_shownPictureValid = false;
    m_presentPending = true;
    return false;
  }
  KeepShownPicture(width, height);
  m_presentPending = false;
  return true;
}

// Meant for cheap repeated calls: without a pending present, and with the shown size unchanged, it
// returns before any pixels are compared. New drawing alone is therefore not noticed here.
bool CScreenFrame::PresentScreenIfPending()
{
  int width = 0;
  int height = 0;
  GetShownSize(width, height);
  if (!m_presentPending && m_shownPictureValid && width == m_shownWidth && height == m_shownHeight) {
    return false;
  }
  return PresentIfChanged();
}

// At full screen the buffer's own size is shown; in a window the picture is presented at the
// client area's size, so resizing the window counts as a change.
void CScreenFrame::GetShownSize(int& width, int& height) const
{
  width = GetWidth();
  height = GetHeight();
  if (!g_fullScreenSwitch) {
    GetPresentSize(width, height);
  }
}

bool CScreenFrame::IsShownPicture(int width, int height) const
{
  const std::size_t rowBytes = static_cast<std::size_t>(GetWidth()) * GetBytesPerPixel();
  // The size test also protects the comparison below from reading past a copy kept under an
  // earlier mode.
  if (!m_shownPictureValid || width != m_shownWidth || height != m_shownHeight ||
      m_shownPicture.size() != rowBytes * static_cast<std::size_t>(GetHeight())) {
    return false;
  }
  for (int y = 0; y < GetHeight(); ++y) {
    if (std::memcmp(m_shownPicture.data() + static_cast<std::size_t>(y) * rowBytes, GetPixelAddress(0, y), rowBytes) !=
        0) {
      return false;
    }
  }
  return true;
}

bool CScreenFrame::IsBeforeNextRefresh() const
{
  const int rate = m_display->GetRefreshRate();
  // With no valid kept picture, or an unknown refresh rate, presents are not held back.
  if (!m_shownPictureValid || rate <= 0) {
    return false;
  }
  // At 60 Hz the whole-number interval is 16 ms: a present 15 ms after the last one waits, one at
  // 16 ms goes ahead.
  const std::uint32_t interval = 1000u / static_cast<std::uint32_t>(rate);
  return GetTickCount() - m_shownTick < interval;
}

// Call only after a successful present, since this copy stands for what the player sees. Its rows
// are packed without gaps, the layout IsShownPicture expects.
void CScreenFrame::KeepShownPicture(int width, int height)
{
  const std::size_t rowBytes = static_cast<std::size_t>(GetWidth()) * GetBytesPerPixel();
  m_shownPicture.resize(rowBytes * static_cast<std::size_t>(GetHeight()));
  for (int y = 0; y < GetHeight(); ++y) {
    std::memcpy(m_shownPicture.data() + static_cast<std::size_t>(y) * rowBytes, GetPixelAddress(0, y), rowBytes);
  }
  m_shownWidth = width;
  m_shownHeight = height;
  m_shownPictureValid = true;
  m_shownTick = GetTickCount();
}

bool CScreenFrame::ShowBackBuffer()
{
  if (m_display == nullptr || !m_display->IsOpen() || GetPixelData() == nullptr) {
    return false;
  }
  // At full screen a held lock means drawing is under way or a system dialog is up. A window is
  // still updated then.
  if (g_fullScreenSwitch && g_backBufferLocked) {
    return false;
  }
  int pitch = 0;
  std::uint8_t* target = m_display->Lock(pitch);
  if (target == nullptr) {
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(GetWidth()) * GetBytesPerPixel();
  // Copied row by row because the display's pitch may differ from the length of a row.
  for (int y = 0; y < GetHeight(); ++y) {
    std::memcpy(target + static_cast<std::size_t>(y) * pitch, GetPixelAddress(0, y), rowBytes);
  }
  m_display->Unlock();
  int width = 0;
  int height = 0;
  GetShownSize(width, height);
  const bool shown = m_display->Present(width, height);
  // In a window the result of the platform's present is not considered, and the picture counts as
  // shown.
  if (g_fullScreenSwitch && !shown) {
    return false; // a failed flip shows nothing
  }
  // Cycles through 0 to m_backBufferCount: 0, 1, 2, 0 with two back buffers, and always 0 in a
  // window.
  m_currentBuffer = m_currentBuffer >= m_backBufferCount ? 0 : m_currentBuffer + 1;
  return true;
}

void CScreenFrame::ClearAllBuffers()
{
  for (std::uint32_t i = 0; i < m_bufferCount; ++i) {
    ClearForPresent();
    Present();
  }
}

// A negative brightness becomes 0. The palette is applied again from the screen's own entries,
// which never contain the raise, so repeated calls do not add up.
void CScreenFrame::SetBrightness(float brightness)
{
  m_brightness = std::max(brightness, 0.0f);
  CPaletteValue palette;
  palette.CopyFrom(GetPalette());
  ApplyPalette(palette, true);
}

// Only sets up the fade. The factor moves when UpdateFade is next called, and a fade already
// running is replaced.
void CScreenFrame::StartFadeOut(float seconds)
{
  m_fadeState = FadingOut;
  m_fadeTime = seconds;
  m_fadeRemaining = seconds;
  m_darkTime = 0.0f;
}

void CScreenFrame::StartFadeIn(float seconds)
{
  m_fadeState = FadingIn;
  m_fadeTime = seconds;
  m_fadeRemaining = seconds;
  m_darkTime = 0.0f;
}

// Must be called regularly with the seconds passed. Half a second into a two-second fade, 1.5 / 2
// is left: the factor is 0.75 when fading out and 0.25 when fading in.
void CScreenFrame::UpdateFade(float seconds)
{
  // Tests the factor left by the previous call. A fade-in started here also takes its first step
  // in this same call.
  if (m_fadeFactor <= kDarkFactor) {
    m_darkTime += seconds;
    if (m_darkTime > kDarkSecondsBeforeFadeIn) {
      StartFadeIn(1.0f); // nobody followed the fade-out: come back by ourselves
    }
  }
  if (m_fadeState == NotFading) {
    return;
  }
  m_fadeRemaining = std::max(m_fadeRemaining - seconds, 0.0f);
  // A fade of no length ends at once at its final factor.
  const float left = m_fadeTime > 0.0f ? m_fadeRemaining / m_fadeTime : 0.0f;
  m_fadeFactor = m_fadeState == FadingIn ? 1.0f - left : left;
  if (m_fadeRemaining <= 0.0f) {
    m_fadeState = NotFading;
  }
}

// One palette for the process, holding the applied palette with the brightness raise added.
CPaletteValue& CScreenFrame::GetShownPalette()
{
  static CPaletteValue shown;
  return shown;
}

void CScreenFrame::ApplyPalette(const CPaletteValue& palette, bool /*allEntries*/)
{
  if (!palette.HasData() || palette.GetKind() != PaletteKindPalette) {
    return;
  }
  SetPalette(palette);
  CPaletteValue& own = GetPalette();
  // The first and last entries are forced to black and white whatever the palette says.
  own.SetEntry(0, 0, 0, 0);
  own.SetEntry(255, 255, 255, 255);
  CPaletteValue& shown = GetShownPalette();
  // The raise goes into this copy and leaves the screen's own palette unchanged.
  shown.CopyFrom(own);
  const float raise = m_brightness - 1.0f;
  // Brightness 1.5 adds 64 to each byte, so 100 becomes 164 and 200 stops at 255. A brightness of
  // 1 or less adds nothing here.
  if (raise > 0.01f) {
    const int add = static_cast<int>(raise * 128.0f);
    std::uint8_t* data = shown.GetData();
    for (std::size_t i = 0; i < shown.GetSize(); ++i) {
      data[i] = static_cast<std::uint8_t>(std::clamp(data[i] + add, 0, 255));
    }
  }
  // The 16-bit table has to be rebuilt last, from the entries with the raise in them.
  BuildPalette16Table(shown);
}

void CScreenFrame::FadePalette(CFrameInterface* frame, const CPaletteValue& target, std::uint32_t milliseconds,
                               bool allEntries)
{
  if (!target.HasData() || target.GetKind() != PaletteKindPalette) {
    return;
  }
  // The gradual fade runs at full screen only and does not return until it is over. In a window,
  // or with no duration, the target is applied at once.
  if (g_fullScreenSwitch && milliseconds > 0) {
    // The start is copied because ApplyPalette replaces the screen's palette on each pass.
    CPaletteValue start;
    start.CopyFrom(GetPalette());
    CPaletteValue step;
    step.CopyFrom(start);
    const std::uint32_t begin = GetTickCount();
    for (;;) {
      const std::uint32_t elapsed = GetTickCount() - begin;
      // Each byte is mixed from start to target: 250 ms into 1000, a byte going from 100 to 0
      // stands at 75. The limit of 1 keeps a late pass from overshooting.
      const float t = std::min(static_cast<float>(elapsed) / static_cast<float>(milliseconds), 1.0f);
      for (std::size_t i = 0; i < step.GetSize(); ++i) {
        const float from = start.GetData()[i];
        step.GetData()[i] = static_cast<std::uint8_t>(from + t * (static_cast<float>(target.GetData()[i]) - from));
      }
      ApplyPalette(step, allEntries);
      if (frame != nullptr) {
        DrawFrame(frame, 0, 0, &DefaultBlitter());
        Present();
      }
      // Uses the time read at the top of the pass, so a pass at the full target has been shown
      // before the loop ends.
      if (elapsed >= milliseconds) {
        break;
      }
      PumpMessages();
      PlatformSleepOrStep(1);
    }
  }
  ApplyPalette(target, allEntries);
  if (frame != nullptr) {
    // Repeated so that each buffer of the flip chain ends up with the final picture.
    for (int i = 0; i < kPresentsToClearEveryBuffer; ++i) {
      DrawFrame(frame, 0, 0, &DefaultBlitter());
      Present();
    }
  }
}

void CScreenFrame::FadeToBlack(CFrameInterface* frame, std::uint32_t milliseconds)
{
  FadePalette(frame, BlackPalette(), milliseconds, true);
}

void CScreenFrame::ApplyScreenSettings()
{
  ApplyDisplaySettings(*this);
}

bool CScreenFrame::IsScreenFullScreen() const
{
  return g_fullScreenSwitch;
}

// On success the lock stays set until EndSystemDialog, which holds back full-screen presents
// meanwhile.
void CScreenFrame::BeginSystemDialog()
{
  if (m_display == nullptr || !m_display->IsOpen() || g_backBufferLocked) {
    return;
  }
  g_backBufferLocked = true; // nothing draws while the dialog shows
  if (m_display->ShowDesktop() || !g_fullScreenSwitch) {
    return;
  }
  // The full-screen display cannot give way: a window for the rest of the run.
  g_backBufferLocked = false;
  // Read now, because SetWindowedMode frees the pixels before it sets the mode.
  int width = GetWidth();
  int height = GetHeight();
  const int depth = GetScreenBitDepth();
  const int modeDepth = GetBitDepth() != 0 ? GetBitDepth() : depth;
  if (!SetWindowedMode(&width, &height, modeDepth, depth)) {
    FatalError("FATAL ERROR", "Couldn't set the screen full screen.");
  }
  // SetMode released the lock on its way, so it is set again for the length of the dialog.
  g_backBufferLocked = true;
}

// The order matters: the display is closed before the switch changes, and SetMode reads the switch
// to open a window. With the display closed and the pixels freed, SetMode cannot take its early
// exit for an unchanged mode.
bool CScreenFrame::SetWindowedMode(int* width, int* height, int depth, int settingsDepth)
{
  SizeWindowForWindowedMode();
  ReleaseDisplay();
  g_fullScreenSwitch = false;
  FreePixels();
  return SetMode(width, height, depth, settingsDepth);
}

void CScreenFrame::EndSystemDialog()
{
  if (m_display != nullptr && g_backBufferLocked) {
    g_backBufferLocked = false;
  }
}

bool CScreenFrame::Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter)
{
  // Brightness, fade and the 5-5-5 layout are handled by exchanging the default blitter at 16
  // bits. A blitter the caller chose itself is used unchanged.
  if (blitter == &DefaultBlitter() && GetBitDepth() == 16) {
    blitter = &ChooseScreenBlitter(m_brightness, m_fadeFactor, m_rgb565);
  }
  CDrawLock lock(*this);
  return CFrame::Blit(source, sourceRect, destRect, blitter);
}

std::uint32_t CScreenFrame::FillValue(const CColor& color) const
{
  switch (GetBitDepth()) {
  case 8: {
    CColor copy = color;
    return static_cast<std::uint32_t>(copy.GetPaletteIndex());
  }
  case 16: {
    const std::uint16_t value = color.GetPixel16();
    // GetPixel16 yields 5-6-5, which a 5-5-5 display needs converted.
    return m_rgb565 ? value : ConvertRgb565To555(value);
  }
  case 24:
    // Blue goes in the lowest byte because FillSolid writes the low byte first: pure red is stored
    // as 0, 0, 255.
    return color.GetBlue() | (color.GetGreen() << 8) | (color.GetRed() << 16);
  default:
    return color.GetBGRA();
  }
}

void CScreenFrame::FillSolid(const CRect& rect, std::uint32_t value)
{
  // Clipped to the buffer: the rectangle may come from anywhere.
  CRect clipped = rect;
  CRect bounds{0, 0, GetWidth(), GetHeight()};
  if (GetPixelData() == nullptr || !IntersectRect(bounds, clipped)) {
    return;
  }
  const int bytes = GetBytesPerPixel();
  std::uint8_t pixel[4];
  for (int i = 0; i < 4; ++i) {
    // Split by shifting, so the byte order does not depend on the machine. Only the first
    // GetBytesPerPixel bytes are used.
    pixel[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    std::uint8_t* row = GetPixelAddress(clipped.left, y);
    for (int x = 0; x < clipped.right - clipped.left; ++x) {
      std::memcpy(row + static_cast<std::size_t>(x) * bytes, pixel, static_cast<std::size_t>(bytes));
    }
  }
}

// False means there was no colour; a rectangle wholly outside the buffer still returns true.
bool CScreenFrame::FillRect(const CRect& rect, const CColor* color)
{
  if (color == nullptr) {
    return false;
  }
  FillSolid(rect, FillValue(*color));
  return true;
}

void CScreenFrame::ClearRect(const CRect& rect)
{
  FillSolid(rect, FillValue(kColorBlack));
}

void CScreenFrame::Clear()
{
  FillSolid(CRect{0, 0, GetWidth(), GetHeight()}, FillValue(kColorBlack));
}

// Like the drawing methods after it, this holds the lock around the base class's version, and a
// lock the caller already has stays in place.
void CScreenFrame::Fill(const CColor* color)
{
  CDrawLock lock(*this);
  CFrame::Fill(color);
}

void CScreenFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor* color)
{
  CDrawLock lock(*this);
  CFrame::DrawLine(x1, y1, x2, y2, color);
}

void CScreenFrame::DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color)
{
  CDrawLock lock(*this);
  CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
}

void CScreenFrame::DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                              const CRect& clip)
{
  CDrawLock lock(*this);
  CFrame::DrawLineAntialiasedClipped(x1, y1, x2, y2, color, clip);
}

void CScreenFrame::PutPixel(int x, int y, const CColor* color)
{
  CDrawLock lock(*this);
  CFrame::PutPixel(x, y, color);
}

void CScreenFrame::RemapRect(const CRect& rect, const CPaletteValue* map)
{
  CDrawLock lock(*this);
  CFrame::RemapRect(rect, map);
}

// Line or pixel calls made inside find the lock taken and leave it to this method to release.
void CScreenFrame::DrawRectOutlineLocked(const CRect& rect, const CColor* color)
{
  CDrawLock lock(*this);
  DrawRectOutline(rect, color);
}

void CScreenFrame::DrawBevelLocked(const CRect& rect, const CColor* color1, const CColor* color2)
{
  CDrawLock lock(*this);
  DrawBevel(rect, color1, color2);
}

std::uint32_t CScreenFrame::GetPixelIndexLocked(int x, int y)
{
  CDrawLock lock(*this);
  return GetPixelIndex(x, y);
}

namespace
{
// Tests may put their own screen factory in; the reset gives the game's back.
void ResetScreenState()
{
  // The screen pointer and the lock flag are not reset here; a screen's destructor and constructor
  // look after those.
  SetScreenFactory(&CreateScreen);
  ResetFullScreenSwitch();
}
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kScreenResetAdded = AddEngineStateReset(&ResetScreenState);
} // namespace
