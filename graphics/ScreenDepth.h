#pragma once
// The display depth that cached frames, sequences and models are stored for.

// The application's screen bit depth as read from the settings; 8 while there
// is no application object.
int GetScreenBitDepth();
