#pragma once
// How a front-end screen opens the load screen over itself.

class CJWindow;

// Opens the load screen in front of the window; a successful load closes the
// return window. First version: the save and load screens are still to
// come, so nothing opens yet.
void OpenLoadGameScreen(CJWindow* window, CJWindow* returnWindow);
