#pragma once
// What an input script waits to see drawn (wait-text): while a text is
// watched, every string the fonts draw is compared with it, so a scripted
// run goes on when the screen shows a state, however long the state takes.
// Nothing is kept while no text is watched.

#include <string>

// Starts watching for a string that holds the text; forgets earlier sightings.
void WatchForDrawnText(const std::string& text);
void StopWatchingDrawnText();
// Whether a string holding the watched text was drawn since the watch began.
bool WasWatchedTextDrawn();
// Told of every string drawn.
void NoteDrawnText(const char* text);
