#include "missions/HighScoreTable.h"

#include "core/DiskFirstOpen.h"
#include "core/FileHandle.h"
#include "core/Random.h"

namespace
{

// The application makes its table through this factory at start-up.
CApplicationScores* MakeHighScoreTable(const char* fileName, int entryCount)
{
  return new CHighScoreTable(fileName, entryCount);
}
const bool kScoresFactoryRegistered = (SetScoresFactory(&MakeHighScoreTable), true);

constexpr const char* kDefaultNames[] = {"Ardent", "Halloran", "Mireille", "Quist", "Tobias"};
constexpr int kDefaultNameCount = 5;

bool ReadEntry(CFileHandle& file, SHighScoreEntry& entry)
{
  std::int32_t length = 0;
  if (!file.ReadInt32(length) || length < 0 || static_cast<std::size_t>(length) > CHighScoreTable::kMaximumNameLength) {
    return false;
  }
  char name[CHighScoreTable::kMaximumNameLength + 1] = {};
  if (length > 0 && file.Read(name, static_cast<std::uint32_t>(length)) != static_cast<std::uint32_t>(length)) {
    return false;
  }
  entry.name.assign(name, static_cast<std::size_t>(length));
  return file.ReadInt32(entry.score) && file.ReadInt32(entry.extra[3]) && file.ReadInt32(entry.extra[1]) &&
         file.ReadInt32(entry.extra[2]) && file.ReadInt32(entry.extra[0]);
}

} // namespace

CHighScoreTable::CHighScoreTable(const char* fileName, int entryCount)
    : m_fileName(fileName != nullptr ? fileName : ""),
      m_entries(static_cast<std::size_t>(entryCount > 0 ? entryCount : 0))
{
}

CHighScoreTable::~CHighScoreTable() = default;

bool CHighScoreTable::Load()
{
  CFileHandle file;
  std::int32_t format = 0;
  std::int32_t count = 0;
  if (OpenTable(file) && file.ReadInt32(format) && format == kFormatNumber && file.ReadInt32(count) &&
      count == GetCount()) {
    std::vector<SHighScoreEntry> entries(m_entries.size());
    bool complete = true;
    for (SHighScoreEntry& entry : entries) {
      complete = complete && ReadEntry(file, entry);
    }
    if (complete) {
      m_entries = std::move(entries);
      return true;
    }
  }
  MakeDefaults();
  return false;
}

bool CHighScoreTable::OpenTable(CFileHandle& file) const
{
  // The player's table beside the program (start-up makes its folder the
  // current one) comes first, like the saved games; a table shipped with the
  // data, loose or in an archive, stands in for it until the player has one.
  return file.Open(m_fileName.c_str(), kOpenRead | kOpenAsIs) ||
         file.Open(m_fileName.c_str(), kOpenRead | kOpenDiskFirst);
}

void CHighScoreTable::MakeDefaults()
{
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    SHighScoreEntry& entry = m_entries[static_cast<std::size_t>(i)];
    // Scaled, not a remainder: every name is equally likely.
    const std::uint32_t pick = GetSharedRandom().RandomInt(kDefaultNameCount);
    entry.name = kDefaultNames[pick];
    entry.score = 500 * n - 500 * i;
    entry.extra[0] = 1;
    entry.extra[1] = entry.extra[2] = entry.extra[3] = 0;
  }
}
