/*
 * Trims, compares, searches and copies NUL-terminated texts, and converts bytes to hexadecimal and
 * sizes to readable text. The trimming functions rewrite the caller's buffer, which never grows.
 * Prefix removal and substring search both rest on StartsWithNoCase, while CompareTrimmed hands
 * its texts to CompareTrimmedN, which walks them with two cursors. The one piece of shared state
 * is the static buffer of FormatMemorySize.
 */
#include "core/StringUtil.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

bool IsBlank(const char* text)
{
  return *SkipBlanks(text) == '\0';
}

char* SkipBlanksMutable(char* text)
{
  if (!text) {
    return text;
  }
  while (IsBlankChar(*text)) {
    ++text;
  }
  return text;
}

void TrimLeftInPlace(char* text)
{
  if (!text) {
    return;
  }
  const char* rest = SkipBlanks(text);
  if (rest != text) {
    // The two ranges overlap, hence memmove; the extra byte carries the NUL along.
    memmove(text, rest, strlen(rest) + 1);
  }
}

void TrimRightInPlace(char* text)
{
  if (!text) {
    return;
  }
  size_t length = strlen(text);
  // The length test comes first, so a text of blanks alone ends at 0 without a read before its
  // start.
  while (length > 0 && IsBlankChar(text[length - 1])) {
    text[--length] = '\0';
  }
}

void TrimInPlace(char* text)
{
  // Trimming the end first leaves fewer bytes to move to the front.
  TrimRightInPlace(text);
  TrimLeftInPlace(text);
}

int CompareNoCase(const char* a, const char* b)
{
  // SIZE_MAX serves as no limit: the NUL ends the comparison.
  return CompareNoCaseN(a, b, SIZE_MAX);
}

int CompareNoCaseN(const char* a, const char* b, size_t n)
{
  a = a ? a : "";
  b = b ? b : "";
  for (; n > 0; --n, ++a, ++b) {
    // Names compared are mostly spelled alike: equal bytes need no folding.
    if (*a == *b) {
      if (*a == '\0')
        return 0;
      continue;
    }
    // Folded characters are unsigned, so bytes from 128 up sort after ASCII. "Ab" against "aC"
    // gives 'b' - 'c' = -1.
    const int difference = int(FoldCase(*a)) - int(FoldCase(*b));
    if (difference != 0 || *a == '\0') {
      return difference;
    }
  }
  return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) {
      return false;
    }
  }
  return true;
}

bool StartsWithNoCase(const char* text, const char* prefix)
{
  text = text ? text : "";
  for (prefix = prefix ? prefix : ""; *prefix; ++text, ++prefix) {
    if (FoldCase(*text) != FoldCase(*prefix)) {
      return false; // also stops at the text's NUL
    }
  }
  return true;
}

void StripPrefix(char* text, const char* prefix)
{
  if (!text || !prefix || !StartsWithNoCase(text, prefix)) {
    return;
  }
  // The match above proves that the text holds at least this many characters.
  const size_t prefixLength = strlen(prefix);
  memmove(text, text + prefixLength, strlen(text + prefixLength) + 1);
}

char* DuplicateString(const char* text)
{
  if (!text) {
    return nullptr;
  }
  const size_t size = strlen(text) + 1;
  char* copy = new char[size];
  memcpy(copy, text, size);
  return copy;
}

const char* FindNoCase(const char* text, const char* part)
{
  if (!text || !*text) {
    return nullptr;
  }
  if (!part) {
    part = "";
  }
  // An empty part matches at the first character, so the text itself is returned.
  for (; *text; ++text) {
    if (StartsWithNoCase(text, part)) {
      return text;
    }
  }
  return nullptr;
}

const char* FindCharBounded(const char* text, size_t count, char c)
{
  if (!text) {
    return nullptr;
  }
  // The count is tested before the character is read, so a text without a NUL may be searched
  // within its count. Looking for the NUL itself gives null.
  for (size_t i = 0; i < count && text[i]; ++i) {
    if (text[i] == c) {
      return text + i;
    }
  }
  return nullptr;
}

int CompareTrimmed(const char* a, const char* b)
{
  return CompareTrimmedN(a, b, a ? strlen(a) : 0, b ? strlen(b) : 0);
}

namespace
{

// One text of a trimmed comparison: its characters up to the length or the NUL.
struct STrimmedCursor {
  const char* at;
  const char* end;

  STrimmedCursor(const char* text, size_t length) : at(text ? text : ""), end(at + length) {}
  // The length is tested before the byte, so a text cut short by its length needs no NUL.
  bool AtEnd() const { return at == end || *at == '\0'; }
  bool OnBlank() const { return IsBlankChar(*at); }
  void SkipBlankRun()
  {
    while (!AtEnd() && OnBlank()) {
      ++at;
    }
  }
};

} // namespace

// Compares " a  b" with "A b " as equal: the leading blank goes, a matches A, both inner runs are
// skipped whole, b matches b and the last blank goes. "ab" and "a b" differ, because b meets a
// blank.
int CompareTrimmedN(const char* a, const char* b, size_t lengthA, size_t lengthB)
{
  STrimmedCursor left(a, lengthA);
  STrimmedCursor right(b, lengthB);
  left.SkipBlankRun();
  right.SkipBlankRun();
  while (!left.AtEnd() && !right.AtEnd()) {
    const bool leftBlank = left.OnBlank();
    const bool rightBlank = right.OnBlank();
    if (leftBlank && rightBlank) {
      left.SkipBlankRun();
      right.SkipBlankRun();
      continue;
    }
    if (leftBlank != rightBlank || FoldCase(*left.at) != FoldCase(*right.at)) {
      return 1;
    }
    ++left.at;
    ++right.at;
  }
  // One text may have ended while the other still has trailing blanks, which must not count.
  left.SkipBlankRun();
  right.SkipBlankRun();
  return (left.AtEnd() && right.AtEnd()) ? 0 : 1;
}

void HexEncode(char* output, const void* bytes, size_t count)
{
  static const char kDigits[] = "0123456789ABCDEF";
  const auto* in = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) {
    *output++ = kDigits[in[i] >> 4];
    *output++ = kDigits[in[i] & 15];
  }
  *output = '\0';
}

namespace
{

// '0'-'9', 'A'-'F' and 'a'-'f' decode; anything else gives a meaningless value.
unsigned HexDigitValue(char c)
{
  const unsigned code = static_cast<unsigned char>(c);
  // Tested from the highest codes down: 'a' is 97 - 87 = 10, 'A' is 65 - 55 = 10 and '0' is 48 -
  // 48 = 0.
  if (code > 96) {
    return code - 87;
  }
  if (code <= 64) {
    return code - 48;
  }
  return code - 55;
}

} // namespace

size_t HexDecode(void* output, const char* hex, size_t maxBytes)
{
  if (!hex) {
    return 0;
  }
  // An odd last digit is dropped: "ABC" gives the single byte 0xAB.
  size_t count = strlen(hex) / 2;
  if (count > maxBytes) {
    count = maxBytes;
  }
  auto* out = static_cast<unsigned char*>(output);
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<unsigned char>((HexDigitValue(hex[2 * i]) << 4) + HexDigitValue(hex[2 * i + 1]));
  }
  return count;
}

const char* FormatMemorySize(uint64_t byteCount)
{
  static char text[64];
  // One decimal is shown below 99 units (101376 is 99 * 1024, 103809024 is 99 * 1048576), whole
  // units from there on. The shifts round down, so 1048575 bytes read "1023 KB".
  if (byteCount < 1024) {
    snprintf(text, sizeof text, "%" PRIu64 " bytes", byteCount);
  } else if (byteCount < 101376) {
    snprintf(text, sizeof text, "%.1f KB", static_cast<double>(byteCount) / 1024.0);
  } else if (byteCount < 1048576) {
    snprintf(text, sizeof text, "%" PRIu64 " KB", byteCount >> 10);
  } else if (byteCount < 103809024) {
    snprintf(text, sizeof text, "%.1f MB", static_cast<double>(byteCount) / 1048576.0);
  } else {
    snprintf(text, sizeof text, "%" PRIu64 " MB", byteCount >> 20);
  }
  return text;
}
