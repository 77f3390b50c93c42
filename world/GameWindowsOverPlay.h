#pragma once
// CGameWindowsOverPlay: the windows the layer game opens over play, the
// escape menu (its Esc key) and the death window (its player's death). The
// game's in-game menus implement it and the game registers them with the
// layer game (CLayerGame::SetRoleInterfaces); without them nothing opens.

class CGameWindowsOverPlay
{
public:
  virtual ~CGameWindowsOverPlay() = default;
  // False when the menu does not open.
  virtual bool ShowEscapeMenu() = 0;
  virtual void ShowDeathWindow() = 0;
};
