#pragma once
// CLoadingScreen: the animated indicator drawn straight to the screen while
// maps and saved games load. Reading objects and opening files tick it; it
// draws the next frame of its animation at most every 50 ms, so long loads
// keep it moving without slowing them.

#include <cstdint>
#include <memory>

class CFrame;
class CIntroPictures;
class CSequence;

class CLoadingScreen
{
public:
  static constexpr std::uint32_t kFrameInterval = 50;
  static constexpr int kFrameX = 515;
  static constexpr int kFrameY = 335;

  CLoadingScreen();
  ~CLoadingScreen();
  CLoadingScreen(const CLoadingScreen&) = delete;
  CLoadingScreen& operator=(const CLoadingScreen&) = delete;

  // Shows the loading picture, ticks three times and makes every object
  // read and every file opened tick it until End.
  void Begin();
  void Tick();
  // The tick at a given tick count (milliseconds), so that tests can drive it.
  void TickAt(std::uint32_t tick);
  void End();
  // The next loading picture, when the game gave pictures.
  void ShowNextPicture();

  // The game's loading animation and picture; the loading screen owns them.
  void SetAnimation(std::unique_ptr<CSequence> animation);
  void SetPictures(std::unique_ptr<CIntroPictures> pictures, std::unique_ptr<CFrame> picture);

  bool IsLoading() const { return m_loading; }
  void SetLoading(bool loading) { m_loading = loading; }
  // Ticks counted since Begin.
  unsigned GetTickCalls() const { return m_tickCalls; }
  int GetFrameIndex() const { return m_frameIndex; }
  unsigned GetFramesDrawn() const { return m_framesDrawn; }

private:
  void DrawFrame(CFrame* frame);

  bool m_loading = false;
  unsigned m_tickCalls = 0;
  std::uint32_t m_lastFrameTick = 0;
  int m_frameIndex = 0;
  unsigned m_framesDrawn = 0;
  std::unique_ptr<CSequence> m_animation;
  std::unique_ptr<CIntroPictures> m_pictures;
  std::unique_ptr<CFrame> m_picture;
};
