#include "core/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace
{
bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decimal text that from_chars reads as the C library does: an optional '-'
// and a digit. Blanks, '+', "inf" and "nan" are left to the library.
bool StartsDecimal(const char* text)
{
  return IsDigit(text[0]) || (text[0] == '-' && IsDigit(text[1]));
}

void SetEnd(char** end, const char* at)
{
  if (end)
    *end = const_cast<char*>(at);
}

// A "0x" after the digits read means hexadecimal, which only the library reads.
bool StopsAtHexPrefix(const char* at)
{
  return *at == 'x' || *at == 'X';
}
} // namespace

double ReadDoubleText(const char* text, char** end)
{
  if (StartsDecimal(text)) {
    double value = 0;
    const auto [at, error] = std::from_chars(text, text + std::strlen(text), value);
    // Out of range (overflow, underflow) keeps the library's saturation and denormals.
    if (error == std::errc() && !StopsAtHexPrefix(at)) {
      SetEnd(end, at);
      return value;
    }
  }
  return std::strtod(text, end);
}

long long ReadLongLongText(const char* text, char** end)
{
  // Up to 18 digits cannot overflow: read them here, the common case of every
  // integer the writer produces.
  {
    const bool negative = text[0] == '-';
    const char* at = text + (negative ? 1 : 0);
    const char* const first = at;
    long long value = 0;
    while (IsDigit(*at) && at - first < 18) {
      value = value * 10 + (*at - '0');
      ++at;
    }
    if (at != first && !IsDigit(*at)) {
      SetEnd(end, at);
      return negative ? -value : value;
    }
  }
  if (StartsDecimal(text)) {
    long long value = 0;
    const auto [at, error] = std::from_chars(text, text + std::strlen(text), value, 10);
    if (error == std::errc()) {
      SetEnd(end, at);
      return value;
    }
  }
  return std::strtoll(text, end, 10);
}

unsigned long long ReadUnsignedAnyBaseText(const char* text, char** end)
{
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && IsHexDigit(text[2])) {
    // Up to 15 hexadecimal digits cannot overflow: the writer's "0x%08X" IDs.
    const char* scan = text + 2;
    unsigned long long value = 0;
    while (IsHexDigit(*scan) && scan - text < 17) {
      const char c = *scan;
      value = value * 16 + static_cast<unsigned long long>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
      ++scan;
    }
    if (!IsHexDigit(*scan)) {
      SetEnd(end, scan);
      return value;
    }
    value = 0;
    const char* digits = text + 2;
    const auto [at, error] = std::from_chars(digits, digits + std::strlen(digits), value, 16);
    if (error == std::errc()) {
      SetEnd(end, at);
      return value;
    }
  }
  return std::strtoull(text, end, 0);
}
