#pragma once
// CBitSet: a run of 32-bit words; bit i is bit (i mod 32) of word i / 32.

#include <algorithm>
#include <cstdint>
#include <vector>

class CBitSet
{
public:
  explicit CBitSet(int count = 0) : m_words(static_cast<std::size_t>((count + 31) / 32)), m_count(count) {}

  bool Test(int bit) const { return bit >= 0 && bit < m_count && (m_words[Word(bit)] & Mask(bit)) != 0; }
  void Set(int bit, bool on)
  {
    if (bit < 0 || bit >= m_count) {
      return;
    }
    on ? m_words[Word(bit)] |= Mask(bit) : m_words[Word(bit)] &= ~Mask(bit);
  }
  void ClearAll() { std::fill(m_words.begin(), m_words.end(), 0u); }
  int GetCount() const { return m_count; }
  // Grows to hold the bit count; new bits are clear.
  void Resize(int count)
  {
    m_count = count;
    m_words.resize(static_cast<std::size_t>((count + 31) / 32));
  }

private:
  static std::size_t Word(int bit) { return static_cast<std::size_t>(bit / 32); }
  static std::uint32_t Mask(int bit) { return 1u << (bit % 32); }

  std::vector<std::uint32_t> m_words;
  int m_count;
};
