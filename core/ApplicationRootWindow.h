#pragma once
// The window toolkit's root window as the application drives it: updated
// every step, drawn into its frame with the interface, and the host of the
// windows opened in front of the game. The toolkit's screen window
// implements it.

class CFrameInterface;
class CJWindow;

class CApplicationRootWindow
{
public:
  virtual ~CApplicationRootWindow() = default;

  // Routes this step's input and updates every window.
  virtual void UpdateWindows(float seconds) = 0;
  // Puts a window in front of the others; placement mode 6 centres it.
  virtual void OpenTopWindow(CJWindow* window, int placementMode) = 0;
  // Draws the window tree into the root's frame, when the root is visible.
  virtual void DrawWindows() = 0;
  // Draws the window tree whole (no window tracking its dirty areas) into
  // the target instead of the root's frame, leaving the windows' own state
  // as it was: the frame loop records it to learn whether the interface
  // would show anything new.
  virtual void DrawWindowsInto(CFrameInterface& target) = 0;
};
