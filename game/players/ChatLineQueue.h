#pragma once
// CChatLineQueue: the chat lines one player sent since the host last relayed
// them, in room kept with the player's record: a line costs a copy and no
// allocation, and lines beyond the capacity in one step are dropped, so one
// player cannot flood the others.

#include <array>
#include <cstddef>
#include <string_view>

// Chat lines are cut to this many characters on receipt.
inline constexpr std::size_t kMaxChatLength = 255;

class CChatLineQueue
{
public:
  // Lines kept per player between two relays.
  static constexpr std::size_t kCapacity = 4;

  // Keeps a copy of the line, cut to kMaxChatLength characters; false, and
  // nothing kept, when the queue is full.
  bool Add(std::string_view line);
  std::size_t GetCount() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  // The line kept at that place, terminated; empty beyond the count.
  const char* GetAt(std::size_t index) const { return index < m_count ? m_lines[index].data() : ""; }
  void Clear() { m_count = 0; }

private:
  std::array<std::array<char, kMaxChatLength + 1>, kCapacity> m_lines{};
  std::size_t m_count = 0;
};
