#pragma once
// The display as the application shell sees it. The graphics subsystem
// implements it (CScreenFrame) and registers the factory that makes the
// screen; a program linked without the graphics subsystem runs without a
// screen.

class CApplicationScreen
{
public:
  virtual ~CApplicationScreen() = default;

  // Sets the display mode of the settings file (ending the process when no
  // mode can be set) and the screen's brightness.
  virtual void ApplyScreenSettings() = 0;

  // Shows the back buffer; true when shown.
  virtual bool PresentScreen() = 0;
  // The frame loop's present: shows the back buffer only when the picture
  // differs from what this call showed last (or the window's size changed,
  // or another present showed something else since). True when shown.
  virtual bool PresentScreenIfChanged() = 0;
  // The frame loop's call for a frame it did not draw again: presents only
  // a picture the last call held back (at the display's refresh rate), or
  // the same picture at a new window size. True when shown.
  virtual bool PresentScreenIfPending() = 0;
  // Advances the timed fade by one update step.
  virtual void UpdateScreenFade(float seconds) = 0;
  // Clears and presents every buffer.
  virtual void ClearAllScreenBuffers() = 0;
  virtual int GetScreenWidth() const = 0;
  virtual int GetScreenHeight() const = 0;
  // False once the display has fallen back to a window.
  virtual bool IsScreenFullScreen() const = 0;
  // Bracket a system message box shown over the display.
  virtual void BeginSystemDialog() = 0;
  virtual void EndSystemDialog() = 0;
};

// Makes a screen without a display mode; the application applies the
// display settings to it.
using ScreenFactory = CApplicationScreen* (*)();
void SetScreenFactory(ScreenFactory factory);
ScreenFactory GetScreenFactory();
// A new screen from the registered factory; null when there is none.
CApplicationScreen* CreateApplicationScreen();

// The display back end the screen opens: "sdl" for the game, "null" (the
// default) for tests and tools. The entry point sets it with the window's.
void SetDisplayBackEnd(const char* name);
const char* GetDisplayBackEnd();

// Loads the game palette and its tables ("Palettes", "GamePalette"); the
// graphics subsystem registers it for the application's preload.
using GamePaletteLoader = void (*)();
void SetGamePaletteLoader(GamePaletteLoader loader);
GamePaletteLoader GetGamePaletteLoader();
// Runs the registered loader; nothing without one.
void LoadGamePaletteForPreload();
