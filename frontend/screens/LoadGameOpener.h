#pragma once
// How a front-end screen opens the load screen over itself.

class CJWindow;

// Opens the load screen as a top-level window in front of the window; a
// successful load closes the return window.
void OpenLoadGameScreen(CJWindow* window, CJWindow* returnWindow);
