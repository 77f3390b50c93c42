#pragma once
// CScreenFrame: the display. A frame of the chosen mode's size and depth that
// the game draws into, presented on the platform display (full screen, or in
// the game window after a fall-back). It chooses the display mode from the
// platform's list, knows whether a 16-bit display is RGB 565 or RGB 555,
// swaps the default copy blitter for the brightness blitters (screen
// brightness and the timed fade), and fades the palette of 8-bit displays.
//
// The back buffer is the frame's own memory; a present uploads it to the
// platform display. "Locking" marks the buffer as being drawn: while locked,
// a full-screen present is refused, and while a system dialog shows it stays
// locked.

#include "core/ApplicationScreen.h"
#include "graphics/PersistentFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPlatformDisplay;

// Registered as "CScreenFrame", version 1.0, base "CFrame", no properties.
class CScreenFrame : public CPersistentFrame, public CApplicationScreen
{
  DECLARE_PERSISTENT(CScreenFrame)
public:
  static constexpr int kMaximumModes = 10;

  enum EFadeState { FadingIn = 0, FadingOut = 1, NotFading = 2 };

  struct SModeEntry {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t depth; // 15 marks a 16-bit RGB 555 mode
  };

  // An empty frame without a mode, over the display back end of that name
  // (GetDisplayBackEnd() when null).
  explicit CScreenFrame(const char* backEnd = nullptr);
  ~CScreenFrame() override;

  // Chooses and sets a mode at least the requested size; the sizes become the
  // mode's. False (both sizes 0) when none fits or the display refuses.
  bool SetMode(int* width, int* height, int depth, int settingsDepth);
  // Leaves full screen for the rest of the run and sets the mode in the game
  // window (as SetMode does).
  bool SetWindowedMode(int* width, int* height, int depth, int settingsDepth);
  void Lock();
  void Unlock();
  bool IsLocked() const;
  bool Present();
  // Presents only a picture that differs from the one it presented last, at
  // the same present size, with no other present between: an idle game
  // draws the same picture again and again, and presenting it (an upload and
  // a scaled copy for the display) is most of what an idle frame costs. On
  // a display whose refresh rate is known it presents at most at that rate;
  // a picture held back is presented by a later call, as it still differs.
  bool PresentIfChanged();
  void ClearAllBuffers();

  void SetBrightness(float brightness);
  float GetBrightness() const { return m_brightness; }
  void StartFadeOut(float seconds);
  void StartFadeIn(float seconds);
  void UpdateFade(float seconds);
  bool IsFading() const { return m_fadeState != NotFading; }
  float GetFadeFactor() const { return m_fadeFactor; }
  int GetFadeState() const { return m_fadeState; }
  float GetDarkTime() const { return m_darkTime; }
  bool IsRgb565() const { return m_rgb565; }

  void ApplyPalette(const CPaletteValue& palette, bool allEntries);
  // The palette after the brightness, as the display shows it.
  static CPaletteValue& GetShownPalette();
  void FadePalette(CFrameInterface* frame, const CPaletteValue& target, std::uint32_t milliseconds, bool allEntries);
  void FadeToBlack(CFrameInterface* frame, std::uint32_t milliseconds);

  // CApplicationScreen
  void ApplyScreenSettings() override;
  bool PresentScreen() override { return Present(); }
  bool PresentScreenIfChanged() override { return PresentIfChanged(); }
  bool PresentScreenIfPending() override;
  void UpdateScreenFade(float seconds) override { UpdateFade(seconds); }
  void ClearAllScreenBuffers() override { ClearAllBuffers(); }
  int GetScreenWidth() const override { return GetWidth(); }
  int GetScreenHeight() const override { return GetHeight(); }
  bool IsScreenFullScreen() const override;
  void BeginSystemDialog() override;
  void EndSystemDialog() override;

  // Drawing: each locks around the frame's own operation unless locked.
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override;
  void ClearRect(const CRect& rect) override;
  void Clear() override;
  void Fill(const CColor* color) override;
  bool FillRect(const CRect& rect, const CColor* color) override;
  void DrawLine(int x1, int y1, int x2, int y2, const CColor* color) override;
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override;
  void DrawLineAntialiasedClipped(float x1, float y1, float x2, float y2, const CColor* color,
                                  const CRect& clip) override;
  void PutPixel(int x, int y, const CColor* color) override;
  void RemapRect(const CRect& rect, const CPaletteValue* map) override;
  void DrawRectOutlineLocked(const CRect& rect, const CColor* color);
  void DrawBevelLocked(const CRect& rect, const CColor* color1, const CColor* color2);
  std::uint32_t GetPixelIndexLocked(int x, int y);

  int GetModeCount() const { return static_cast<int>(m_modeCount); }
  const SModeEntry& GetMode(int index) const { return m_modes[index]; }
  int GetBackBufferCount() const { return static_cast<int>(m_backBufferCount); }
  int GetBufferCount() const { return static_cast<int>(m_bufferCount); }
  CPlatformDisplay* GetPlatformDisplay() const { return m_display.get(); }

  // The mode filter: whether an enumerated mode enters the list.
  static bool DisplayModeFilter(int width, int height, int bitsPerPixel, int depthToUse, int modesListed);

private:
  void ReleaseDisplay();
  bool FailMode(int* width, int* height);
  void ListModes(int depthToUse);
  const SModeEntry* ChooseMode(int& width, int& height) const;
  void ReadRgb565Setting(int width, int height);
  // Fills the bounds with (0, 0, 1) when the game palette's tables exist, else black.
  void ClearForPresent();
  std::uint32_t FillValue(const CColor& color) const;
  void FillSolid(const CRect& rect, std::uint32_t value);
  void GetPresentSize(int& width, int& height) const;
  // The size the back buffer is stretched to: the window's client area, or
  // the frame's own size full screen.
  void GetShownSize(int& width, int& height) const;
  bool ShowBackBuffer();
  bool IsShownPicture(int width, int height) const;
  // Whether a present now would come sooner after the last than the
  // display's refresh interval.
  bool IsBeforeNextRefresh() const;
  void KeepShownPicture(int width, int height);

  std::unique_ptr<CPlatformDisplay> m_display;
  std::uint32_t m_bufferCount = 0;
  std::uint32_t m_backBufferCount = 0;
  std::uint32_t m_currentBuffer = 0;
  std::uint32_t m_modeCount = 0;
  SModeEntry m_modes[kMaximumModes] = {};
  float m_brightness = 1.0f;
  std::int32_t m_fadeState = NotFading;
  float m_fadeFactor = 1.0f;
  float m_fadeTime = 0.0f;
  float m_fadeRemaining = 0.0f;
  float m_darkTime = 0.0f;
  bool m_rgb565 = true;
  // The back buffer as PresentIfChanged last showed it, rows packed, and the
  // size it was stretched to; not valid after any other present.
  std::vector<std::uint8_t> m_shownPicture;
  int m_shownWidth = 0;
  int m_shownHeight = 0;
  bool m_shownPictureValid = false;
  // PresentIfChanged held a changed picture back (too soon after the last
  // present, or the display refused it): a later call must still show it.
  bool m_presentPending = false;
  // The tick count (milliseconds) of PresentIfChanged's last present.
  std::uint32_t m_shownTick = 0;
};

// The full-screen switch: on at start, off for the rest of the run once the
// display has fallen back to a window.
bool IsFullScreen();
// Tests only: puts the switch back on.
void ResetFullScreenSwitch();

// The one screen of the application: the first one constructed and not yet
// destroyed (null while there is none).
CScreenFrame* GetScreenFrame();
