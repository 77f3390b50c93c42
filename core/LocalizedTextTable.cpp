/*
 * Reads key and translation pairs from a text file into a vector, sorts them by key once, and
 * answers lookups by binary search. ReadText gathers each half of a pair, which may span several
 * lines, and Load stores a pair only when both halves are complete.
 */
#include "core/LocalizedTextTable.h"

#include "core/FileHandle.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kLineSize = 1024;
constexpr size_t kEndMarkLength = 5; // "[END]"
constexpr size_t kLanguageLabelLength = 11;
constexpr size_t kMaxTextLength = 1023;

bool EndsWithEndMark(const char* line)
{
  const size_t length = std::strlen(line);
  return length >= kEndMarkLength && std::memcmp(line + length - kEndMarkLength, "[END]", kEndMarkLength) == 0;
}

// Reads the lines of one key or translation, starting with the given first
// part, up to the line that ends with "[END]". False when the data ends first
// or the text grows beyond its limit.
bool ReadText(CFileHandle& file, const char* first, char* line, CRefString& text)
{
  text = first;
  const char* last = first;
  while (!EndsWithEndMark(last)) {
    if (!file.ReadLine(line, kLineSize))
      return false;
    text += "\n";
    text += line;
    // The text still carries its end mark here, so the limit allows 5 characters more than the
    // 1023 that may remain.
    if (static_cast<size_t>(text.GetLength()) > kMaxTextLength + kEndMarkLength)
      return false;
    last = line;
  }
  CRefString cut;
  // "Yes[END]" has 8 characters and is cut to the first 3.
  cut.AssignN(text.GetText(), static_cast<size_t>(text.GetLength()) - kEndMarkLength);
  text = cut;
  return true;
}
} // namespace

bool CLocalizedTextTable::Load(const char* fileName)
{
  CFileHandle file;
  bool inArchives = false;
  if (!file.Open(fileName, kOpenRead | kOpenAsIs | kOpenInMemory)) {
    if (!file.Open(fileName, kOpenRead))
      return false;
    inArchives = true;
  }
  // The old table is given up only from here on, once a file is open.
  m_fileName = fileName;
  m_foundInArchives = inArchives;
  m_pairs.clear();
  m_pairs.reserve(10);
  char line[kLineSize];
  char first[kLineSize];
  while (file.ReadLine(line, kLineSize)) {
    if (std::strncmp(line, "ENGLISH: ", 9) != 0)
      continue;
    SPair pair;
    // The rest of the line is copied out because ReadText reads the following lines into the same
    // buffer.
    std::memcpy(first, line + 9, std::strlen(line + 9) + 1);
    if (!ReadText(file, first, line, pair.key))
      break;
    if (!file.ReadLine(line, kLineSize) || std::strlen(line) < kLanguageLabelLength)
      break;
    std::memcpy(first, line + kLanguageLabelLength, std::strlen(line + kLanguageLabelLength) + 1);
    if (!ReadText(file, first, line, pair.translation))
      break;
    m_pairs.push_back(std::move(pair));
  }
  // One sort at the end gives the same order as sorting after every pair.
  std::stable_sort(m_pairs.begin(), m_pairs.end(),
                   [](const SPair& a, const SPair& b) { return a.key.Compare(b.key) < 0; });
  return true;
}

// The search relies on CompareText ordering keys as the sort in Load did. The result is either the
// caller's own pointer or text owned by the table, which a later Load discards.
const char* CLocalizedTextTable::Translate(const char* text) const
{
  if (!text || !text[0] || m_pairs.empty())
    return text;
  int low = 0;
  int high = static_cast<int>(m_pairs.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = m_pairs[middle].key.CompareText(text);
    if (order == 0)
      return m_pairs[middle].translation.GetText();
    if (order < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return text;
}

CLocalizedTextTable& LocalizedTextTable()
{
  static CLocalizedTextTable table;
  return table;
}

const char* Translate(const char* text)
{
  return LocalizedTextTable().Translate(text);
}
