#pragma once
// CLocalizedTextTable: the one translation table every text shown to the user
// passes through. Loaded once at start-up from "Local.txt"; a text without an
// entry shows as it is.
//
// "Local.txt": an entry starts with a line "ENGLISH: " followed by the key; the
// line after the key's last line holds the translation from its 12th character
// on (11 characters of language label first). A key or translation ends on the
// line that ends with "[END]"; lines before that are joined with "\n".

#include "core/RefString.h"

#include <vector>

class CLocalizedTextTable
{
public:
  // False when the file cannot be opened (the table is left as it was). A
  // damaged entry (the file ends inside it, a line longer than 1023 characters,
  // a translation line shorter than 11 characters) is dropped and loading stops
  // there; the entries before it stay.
  bool Load(const char* fileName);
  // The translation, or the text itself when it is null, empty or has none.
  const char* Translate(const char* text) const;
  // Marks a text as one that is translated; no effect on lookups.
  static void DeclareText(const char*) {}

  int GetCount() const { return static_cast<int>(m_pairs.size()); }
  bool WasFoundInArchives() const { return m_foundInArchives; }

private:
  struct SPair {
    CRefString key;
    CRefString translation;
  };
  std::vector<SPair> m_pairs;
  CRefString m_fileName;
  bool m_foundInArchives = false;
};

// The process-wide table.
CLocalizedTextTable& LocalizedTextTable();
// Shorthand for LocalizedTextTable().Translate(text).
const char* Translate(const char* text);
