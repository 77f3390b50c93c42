#pragma once
// What the game draws over the playfield, as one role of the game object:
// the status text with its fade, the pulsing pause indicator, the selection
// box, the hover label and the network waiting texts with a client's exit
// countdown, and the game's screen-shot key. COrvane owns it and hands it
// its drawing steps; it reads the game's state through COrvane's public side.

#include "platform/KeyCodes.h"
#include "world/ScreenShotKey.h"

#include <string>

class CFrameInterface;
class CFrameSignature;
class CLayer;
class COrvane;

class COrvaneOverlays
{
public:
  static constexpr int kGameScreenShotKey = KeyCode::F8;

  explicit COrvaneOverlays(COrvane& game) : m_game(game) {}
  COrvaneOverlays(const COrvaneOverlays&) = delete;
  COrvaneOverlays& operator=(const COrvaneOverlays&) = delete;

  // F8 with no modifier saves the frame the game draws into as the next
  // "Screen Shot %02d.TGA".
  void WriteGameScreenShot();
  // After the layer game's status: the pause indicator while paused by the
  // host and the status text.
  void DrawStatus(CFrameInterface& frame);
  // After the views, over player 0's map (the layer): the live state's noise
  // display, the selection box, the hover label and the network texts.
  void DrawOverPlayerViews(CLayer& layer, CFrameInterface& frame);
  // The noises, the hover label and the network overlay recorded; the
  // selection box changes its red at every drawing.
  void WriteViewOverlaySignature(CFrameSignature& signature, CLayer& layer, CFrameInterface& frame);
  // The text over the views: "Waiting for client" on the host until every
  // player is ready; on a client after half a second without the host's
  // view "Waiting for host", or, once a view was seen and the host has not
  // paused, the exit countdown from 10 seconds and a leave-game request at
  // 20. Null for none.
  const char* GetNetworkOverlayText();

  // Shows the text for that many seconds (it fades over the last two).
  void ShowStatusText(const char* text, float seconds);
  const char* GetStatusText() const { return m_statusText.c_str(); }
  float GetStatusTime() const { return m_statusTime; }
  // The status text's share of one step: the time runs down, and the text
  // is emptied when it runs out.
  void AdvanceStatusText(float seconds);

  // Opaque while more than 2 seconds remain, then fading to 0.
  static float GetStatusTextAlpha(float remaining);
  // The pause indicator pulses once a second between 0.4 and 1.0 with the
  // fractional part of the pulse clock (0.7 at 0, 1.0 at 0.25, 0.4 at 0.75).
  static float GetPauseIndicatorAlpha(float pulseClock);
  // The indicator's frame at the pulse clock: frames per second x clock,
  // rounded, modulo the frame count (0 for a single frame or none).
  static int GetPauseIndicatorFrame(float framesPerSecond, float pulseClock, int frameCount);
  // The red of the selection box's n-th drawing: 15, 31 ... 255, again.
  static int GetSelectionBoxRed(unsigned drawing);
  // The seconds a client shows before it leaves a silent host, at that
  // host-silence time (10 or more): 1 - trunc(t - 20), at most 10 (a press
  // sets t back to exactly 10, which would give 11).
  static int GetExitCountdown(float silence);

private:
  void DrawPauseIndicator(CFrameInterface& frame);
  void DrawStatusText(CFrameInterface& frame);
  void DrawHoverLabel(CFrameInterface& frame);
  void DrawNetworkOverlay(CFrameInterface& frame);

  COrvane& m_game;
  std::string m_statusText;
  float m_statusTime = 0.0f;
  CScreenShotKey m_gameScreenShotKey{kGameScreenShotKey};
  unsigned m_selectionBoxDrawings = 0;
  std::string m_networkOverlayText;
};
