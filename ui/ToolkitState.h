#pragma once
// The window toolkit's program-wide state, held in one object so that the
// engine's reset puts every piece of it back at once (screens change some of
// it, such as the default text margin).

#include "graphics/Rect.h"

#include <vector>

class CFont;
class CJScreenWindow;
class CJWindow;
class CRecordingFrame;

inline constexpr int kInterfaceRedrawFrames = 4;

struct SToolkitState {
  // True when the focus was last moved with the keyboard; only then is the focus frame drawn.
  bool keyboardFocusMode = false;
  // Set when a window is destroyed or hidden; the root's drawing pass clears
  // it. Every tracked window then draws whole in the next pass.
  bool forceRedraw = false;
  // The screen area of the game's view, which the game draws anew every
  // frame: unchanged tracked windows are replayed only there (and where the
  // cursor or the tooltip was).
  CRect gameViewRect;
  // While above 0 the game redraws its whole interface backdrop and counts
  // it down; set to kInterfaceRedrawFrames whenever a tracked window changed
  // or the cursor or the tooltip touched one, so that every buffer of the
  // flip chain is repainted.
  int interfaceRedrawCountdown = kInterfaceRedrawFrames;
  // While the frame loop records the interface to tell whether it changed:
  // the recording, into which the windows that can list the values they
  // draw from (CJWindow::WriteDrawState) write those instead of drawing.
  CRecordingFrame* describingInto = nullptr;
  // Dirty-rect tracking of the windows that enable it.
  bool trackingEnabled = true;
  // The font given to the root screen window.
  CFont* defaultFont = nullptr;
  // The inner margin of texts; the first window constructed sets it from its font.
  int defaultTextMargin = 0;
  bool defaultTextMarginSet = false;
  // The buttons held at the root's last routing step (bit 0 left, 1 right, 2 middle).
  unsigned previousButtons = 0;
  // Every edit field types in insert mode (else overwrite); Insert toggles it.
  bool insertMode = true;
  // The root screen window while one exists.
  CJScreenWindow* screenWindow = nullptr;
  // Windows closed inside a call chain, freed once the chain has returned
  // (see DeleteClosedWindows). Owned.
  std::vector<CJWindow*> closedWindows;
};

SToolkitState& GetToolkitState();

// Frees the closed windows. The root calls it after its update and before
// drawing, when no window's operation is running any more.
void DeleteClosedWindows();
