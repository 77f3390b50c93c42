#pragma once
// The dialog lines, as one role of the game object: the dialog window that
// shows a speaking member's line with its portrait and voice-over, the lines
// of the dialog-script table sent to the players, and the scanner text sent
// to them. COrvane owns it and keeps the game context's SendDialogLine,
// SendOmnivexTextToPlayer and GetDialogWindow, which come here.

class CDialogLine;
class CDialogWindow;
class COrvane;

class COrvaneDialogLines
{
public:
  explicit COrvaneDialogLines(COrvane& game) : m_game(game) {}
  COrvaneDialogLines(const COrvaneDialogLines&) = delete;
  COrvaneDialogLines& operator=(const COrvaneDialogLines&) = delete;

  // Makes a new dialog window, replacing the old one, opens it among the
  // in-game windows and hides it. Without a root window (tests call it
  // without starting a game) the window stays the game's own.
  CDialogWindow* CreateDialogWindow();
  // The dialog window while the root shows it (or the game holds it); null otherwise.
  CDialogWindow* GetDialogWindow();
  void DestroyDialogWindow();
  // The toolkit drives the windows it shows; one the game holds itself
  // (made without a root window) is driven by the game's step, here.
  void UpdateOwnedWindow(float seconds);
  // Shows the line on that player's dialog window, or every player's for -1:
  // the local player's at once, the others' through a message.
  void SendDialogLine(int script, int line, int member, int portrait, int player);
  // Shows a line of the dialog-script table on the local dialog window:
  // script or line -1 (and a line that names no loaded script line) lets the
  // window close; otherwise the text and portrait are shown with the
  // voice-over "<Name>.wav": the speaking member's own recording, else the
  // level's.
  void ShowDialogLine(int script, int line, int member, int portrait);
  // The line's text with the icon and voice path on the dialog window; no
  // line lets the window close.
  void ShowDialogText(const CDialogLine* line, const char* voicePath, int icon);
  // Shows the scanner text to that player, or every player for -1: the
  // local player's at once, the others' through a message.
  void SendScannerText(const char* text, int player);

private:
  COrvane& m_game;
  // Owned by the root window once opened; by the game when there was no root.
  CDialogWindow* m_window = nullptr;
  bool m_ownsWindow = false;
};
