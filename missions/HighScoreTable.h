#pragma once
// The high-score table the application owns: n entries read from a binary
// file, or made up when the file is missing or does not match. The file is
// the player's, looked for beside the program before the data's copies.
//
// File (signed 32-bit little-endian integers): format 6, the entry count n,
// then per entry: name length L, L name characters, score, extra 4, extra 2,
// extra 3, extra 1.

#include "core/ApplicationScores.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileHandle;

struct SHighScoreEntry {
  std::int32_t score = 0;
  std::string name = "Empty"; // at most 19 characters
  std::int32_t extra[4] = {}; // extra 1 to extra 4
};

class CHighScoreTable : public CApplicationScores
{
public:
  static constexpr std::int32_t kFormatNumber = 6;
  static constexpr std::size_t kMaximumNameLength = 19;

  // n entries named "Empty" with all values 0.
  CHighScoreTable(const char* fileName, int entryCount);
  ~CHighScoreTable() override;

  // True when the entries come from the file; otherwise the default table is
  // made (a file that ends early or holds a longer name is refused too).
  bool Load() override;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const SHighScoreEntry& GetEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

private:
  // The file beside the program, else the data folder's, else an archive's.
  bool OpenTable(CFileHandle& file) const;
  void MakeDefaults();

  std::string m_fileName;
  std::vector<SHighScoreEntry> m_entries;
};
