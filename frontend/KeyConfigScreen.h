#pragma once
// The key configuration screen on which the player rebinds the game's
// commands; one exists at a time. First version: only its opening and the
// record of the open screen; the screen itself (tabs, rows and their
// binding buttons, mouse panel, Exit and Reset, holding a CKeyChangeList)
// is still missing, so nothing opens yet.

class CControlMapper;
class CJWindow;

// The open key configuration screen; null when none is open.
CJWindow* GetKeyConfigScreen();
// A new screen over the mapper; null while the screen cannot be made.
CJWindow* CreateKeyConfigScreen(CControlMapper* mapper);
