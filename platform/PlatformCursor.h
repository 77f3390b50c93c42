#pragma once
// The system's mouse cursor over the game window.

void SetPlatformCursorVisible(bool visible);
