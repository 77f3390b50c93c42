/*
 * Keeps one watched text and a flag that NoteDrawnText sets on the first drawn string containing
 * it.
 */
#include "platform/DrawnTextWatch.h"

#include <cstring>

namespace
{
struct SDrawnTextWatch {
  std::string text;
  bool watching = false;
  bool drawn = false;
};

SDrawnTextWatch& Watch()
{
  static SDrawnTextWatch watch;
  return watch;
}
} // namespace

void WatchForDrawnText(const std::string& text)
{
  // Replacing the whole state also clears the earlier sighting.
  Watch() = SDrawnTextWatch{text, true, false};
}

void StopWatchingDrawnText()
{
  Watch() = SDrawnTextWatch{};
}

bool WasWatchedTextDrawn()
{
  return Watch().watching && Watch().drawn;
}

void NoteDrawnText(const char* text)
{
  SDrawnTextWatch& watch = Watch();
  // Once seen, later strings skip the search.
  if (watch.watching && !watch.drawn && text != nullptr && std::strstr(text, watch.text.c_str()) != nullptr) {
    watch.drawn = true;
  }
}
