#include "core/LineTextFormat.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kFlagChars = "-+ 0";
constexpr int kMaxWidthDigits = 2;

// Whether the conversion letter takes an argument of the kind.
bool Matches(char conversion, char kind)
{
  if (kind == 'd') {
    return conversion == 'd' || conversion == 'i';
  }
  return kind == 's' && conversion == 's';
}

// The placeholder at text (on its '%') filled with the argument into out;
// the number of characters it spans, 0 when it is not one this accepts.
std::size_t FillPlaceholder(const char* text, const SLineTextArgument& argument, std::string& out)
{
  std::size_t at = 1;
  while (text[at] != '\0' && std::strchr(kFlagChars, text[at]) != nullptr) {
    ++at;
  }
  const std::size_t widthStart = at;
  while (text[at] >= '0' && text[at] <= '9') {
    ++at;
  }
  if (at - widthStart > kMaxWidthDigits || !Matches(text[at], argument.kind)) {
    return 0;
  }
  const std::string spec(text, at);
  char buffer[128];
  if (argument.kind == 'd') {
    std::snprintf(buffer, sizeof buffer, (spec + "d").c_str(), argument.number);
    out += buffer;
  } else {
    const char* value = argument.text != nullptr ? argument.text : "";
    // The string is added whole, never cut to a buffer; only its padding
    // comes from the width.
    const std::size_t width = at > widthStart ? std::stoul(std::string(text + widthStart, at - widthStart)) : 0;
    const std::size_t length = std::strlen(value);
    const std::size_t pad = width > length ? width - length : 0;
    const bool left = spec.find('-') != std::string::npos;
    if (!left) {
      out.append(pad, ' ');
    }
    out += value;
    if (left) {
      out.append(pad, ' ');
    }
  }
  return at + 1;
}
} // namespace

std::string FormatLineText(const char* text, const SLineTextArgument* arguments, int count)
{
  std::string out;
  if (text == nullptr) {
    return out;
  }
  int next = 0;
  while (*text != '\0') {
    if (*text != '%') {
      out += *text++;
      continue;
    }
    if (text[1] == '%') {
      out += '%';
      text += 2;
      continue;
    }
    const std::size_t used = next < count ? FillPlaceholder(text, arguments[next], out) : 0;
    if (used == 0) {
      out += *text++;
      continue;
    }
    ++next;
    text += used;
  }
  return out;
}
