#pragma once
// Small functions on NUL-terminated 8-bit texts. "Blank" is always one of tab,
// space, CR and LF. Case-insensitive comparisons fold ASCII letters only, the
// same on every machine whatever the locale. A null text counts as empty.

#include <cstddef>
#include <cstdint>
#include <string_view>

// The blank characters "\t \r\n".
inline bool IsBlankChar(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// ASCII lower case of one character.
inline unsigned char FoldCase(char c)
{
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Whether the two texts are byte for byte the same. Inline: the text reader
// checks names read against names declared on every line, and they are short.
inline bool SameText(const char* a, const char* b)
{
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The first c in the text, or null: strchr for the short keys of a line,
// without its set-up.
inline char* FindCharInLine(char* text, char c)
{
  for (; *text != '\0'; ++text) {
    if (*text == c)
      return text;
  }
  return c == '\0' ? text : nullptr;
}

// True when every character is blank (also for the empty text).
bool IsBlank(const char* text);
// The first non-blank character, or the terminating NUL when there is none.
// Inline: the text reader calls it on every line.
inline const char* SkipBlanks(const char* text)
{
  if (!text)
    return "";
  while (IsBlankChar(*text))
    ++text;
  return text;
}
char* SkipBlanksMutable(char* text);

// Removes leading blanks by moving the rest of the text to its start.
void TrimLeftInPlace(char* text);
// Replaces trailing blanks by NULs.
void TrimRightInPlace(char* text);
// Trailing, then leading blanks.
void TrimInPlace(char* text);

// Case-insensitive order of two texts: the difference of the first pair of
// characters that differ once folded (as unsigned), 0 when none does.
int CompareNoCase(const char* a, const char* b);
// The same over at most n characters.
int CompareNoCaseN(const char* a, const char* b, size_t n);
// Whether two texts of known length are equal, ASCII case aside; every
// character counts, a NUL included.
bool EqualsNoCase(std::string_view a, std::string_view b);

// True when the text begins with the prefix, ASCII case aside (a null text or
// prefix counts as empty).
bool StartsWithNoCase(const char* text, const char* prefix);
// When the text begins with the prefix (case-insensitive), moves the rest of the
// text to its start; otherwise leaves it alone.
void StripPrefix(char* text, const char* prefix);

// A heap copy of the text, freed with delete[]; null for null.
char* DuplicateString(const char* text);

// The first place where part occurs in text, case-insensitive; null when there
// is none or the text is empty.
const char* FindNoCase(const char* text, const char* part);
// The first occurrence of c among the first count characters, stopping at the NUL.
const char* FindCharBounded(const char* text, size_t count, char c);

// Case-insensitive comparison that ignores leading and trailing blanks and treats
// any run of blanks inside as equal to any other run: 0 when equal, non-zero
// otherwise (not an ordering).
int CompareTrimmed(const char* a, const char* b);
// The same over at most lengthA and lengthB characters (or up to each NUL).
int CompareTrimmedN(const char* a, const char* b, size_t lengthA, size_t lengthB);

// Two upper-case hexadecimal digits per byte, high nibble first, then a NUL:
// output must hold 2 * count + 1 characters.
void HexEncode(char* output, const void* bytes, size_t count);
// Decodes min(strlen(hex) / 2, maxBytes) bytes, each from two digits, high
// nibble first; answers the number of bytes written. Digits of either case
// decode; other characters give meaningless values without an error.
size_t HexDecode(void* output, const char* hex, size_t maxBytes);

// The count as "123 bytes", "1.5 KB", "195 KB", "3.0 MB" or "190 MB", in a static
// buffer that the next call overwrites.
const char* FormatMemorySize(uint64_t byteCount);
