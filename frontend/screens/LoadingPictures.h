#pragma once
// Full-screen pictures shown while the game starts and loads, each kept on
// the screen for at least three seconds (a key moves on at once).

#include "core/IntroPictures.h"

#include <cstdint>
#include <memory>

class CFrame;

class CLoadingPictures : public CIntroPictures
{
public:
  CLoadingPictures();
  ~CLoadingPictures() override;

  // Loads a BMP picture; when it has pixels, waits (pumping messages) until
  // the previous picture has been shown for the minimum time, then draws it
  // over the whole screen into every buffer.
  void ShowPicture(const char* path) override;
  // Shows a picture the caller keeps at once: no wait for the previous
  // picture, no fade; the keyboard state is cleared.
  void Run(CFrame* picture) override;

  float GetMinimumDisplayTime() const { return m_minimumDisplayTime; }
  std::uint32_t GetLastShown() const { return m_lastShown; }
  int GetShownCount() const { return m_shownCount; }

private:
  void WaitForMinimumTime() const;
  static void DrawOnScreen(CFrame* picture);

  std::uint32_t m_lastShown = 0;
  float m_minimumDisplayTime = 3.0f;
  std::unique_ptr<CFrame> m_picture;
  int m_shownCount = 0;
};
