/*
 * Copies each chat line into a fixed buffer, cut to length and terminated, and refuses it once
 * full.
 */
#include "game/players/ChatLineQueue.h"

#include <algorithm>
#include <cstring>

bool CChatLineQueue::Add(std::string_view line)
{
  if (m_count == kCapacity) {
    return false;
  }
  const std::size_t length = std::min(line.size(), kMaxChatLength);
  char* kept = m_lines[m_count++].data();
  std::memcpy(kept, line.data(), length);
  kept[length] = '\0';
  return true;
}
