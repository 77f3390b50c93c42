/*
 * Reduces a printf format to a signature of the arguments it reads, and lets a translation stand
 * in for its key only when both signatures are equal. A conversion contributes its '*' counts,
 * length modifiers, class letter and a ';'. Flags and literal widths leave no trace, so "%-5ld"
 * and "%li" both give "li;".
 */
#include "core/TranslatedFormat.h"

#include "core/LocalizedTextTable.h"

#include <cstring>

namespace
{
// The argument class each conversion letter reads.
char ConversionClass(char letter)
{
  switch (letter) {
  case 'd':
  case 'i':
    return 'i';
  case 'u':
  case 'o':
  case 'x':
  case 'X':
    return 'u';
  case 'c':
    return 'c';
  case 's':
    return 's';
  case 'e':
  case 'E':
  case 'f':
  case 'F':
  case 'g':
  case 'G':
  case 'a':
  case 'A':
    return 'f';
  case 'p':
    return 'p';
  default:
    return '\0';
  }
}

// A width or precision: digits, or '*' which reads an int argument.
const char* SkipCount(const char* text, std::string& conversions)
{
  if (*text == '*') {
    conversions += 'i';
    return text + 1;
  }
  while (*text >= '0' && *text <= '9') {
    ++text;
  }
  return text;
}

// One conversion after its '%'; null when it is not one we accept.
const char* ReadConversion(const char* text, std::string& conversions)
{
  while (*text != '\0' && std::strchr("-+ #0", *text) != nullptr) {
    ++text;
  }
  const char* afterWidth = SkipCount(text, conversions);
  // Digits before '$' name an argument by position, as in "%2$s"; the signature records only
  // reading order.
  if (*afterWidth == '$') {
    return nullptr;
  }
  text = afterWidth;
  if (*text == '.') {
    text = SkipCount(text + 1, conversions);
  }
  std::string length;
  while (*text != '\0' && std::strchr("hlLqjzt", *text) != nullptr) {
    length += *text++;
  }
  const char type = ConversionClass(*text);
  if (type == '\0') {
    return nullptr;
  }
  // The counts were added first, as printf fetches them: "%*.*f" gives "iif;".
  conversions += length;
  conversions += type;
  return text + 1;
}
} // namespace

bool DescribeFormatConversions(const char* format, std::string& conversions)
{
  conversions.clear();
  if (format == nullptr) {
    return false;
  }
  for (const char* text = format; *text != '\0';) {
    if (*text != '%') {
      ++text;
    } else if (text[1] == '%') {
      // "%%" prints a percent sign and reads no argument.
      text += 2;
    } else {
      text = ReadConversion(text + 1, conversions);
      if (text == nullptr) {
        // The signature may be half filled here and means nothing.
        return false;
      }
      conversions += ';';
    }
  }
  return true;
}

const char* TranslateFormat(const char* key)
{
  const char* translation = Translate(key);
  std::string expected;
  std::string found;
  // A rejected key is returned as well, before the translation is examined.
  if (translation == nullptr || !DescribeFormatConversions(key, expected) ||
      !DescribeFormatConversions(translation, found) || found != expected) {
    return key;
  }
  return translation;
}
