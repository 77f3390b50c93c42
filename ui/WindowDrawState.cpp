/*
 * Gathers drawing values as plain bytes in one stream, in the order they are appended.
 */
#include "ui/WindowDrawState.h"

#include "graphics/Blitter.h"

#include <cstring>

void CWindowDrawState::Clear()
{
  static const CMemoryStream kEmpty;
  m_values.CopyFrom(kEmpty);
}

void CWindowDrawState::AppendText(const char* text)
{
  const bool present = text != nullptr;
  // The flag tells null (false alone) from empty (true, then the terminator).
  AppendValue(present);
  if (present) {
    // The terminator keeps "ab", "c" apart from "a", "bc".
    m_values.Write(text, static_cast<std::uint32_t>(std::strlen(text) + 1));
  }
}

void CWindowDrawState::AppendBlitter(const CBlitter& blitter)
{
  AppendValue(&blitter);
  blitter.WriteAlpha(m_values);
}
