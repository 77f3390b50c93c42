#pragma once
// CWindowDrawState: the values a window's own drawing reads (its pictures,
// numbers, texts and blitters' alphas), gathered so that the frame loop can
// tell whether the interface changed without drawing it: two equal states
// stand for the same drawing. A window that can list them answers
// CJWindow::WriteDrawState; the toolkit then records these values in place of
// its drawing calls.

#include "core/Stream.h"

#include <cstdint>
#include <type_traits>

class CBlitter;

class CWindowDrawState
{
public:
  // Empties the values; the buffer stays for the next window.
  void Clear();
  template <class T> void AppendValue(const T& value)
  {
    static_assert(std::is_trivially_copyable_v<T>, "values are appended as their bytes");
    m_values.Write(&value, sizeof(value));
  }
  // The text's characters and its end (a null text differs from an empty one).
  void AppendText(const char* text);
  // The blitter's address and its alpha record, as a recorded drawing call
  // would hold them.
  void AppendBlitter(const CBlitter& blitter);

  const std::uint8_t* GetData() const { return m_values.GetData(); }
  std::uint32_t GetSize() { return static_cast<std::uint32_t>(m_values.GetSize()); }

private:
  CMemoryStream m_values;
};
