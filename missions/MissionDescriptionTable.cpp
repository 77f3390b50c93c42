/*
 * Holds the missions from "Levels" in one shared table and finds them by index, by mission name or
 * by the number in an entry's folder. Build fills that table, so the lookups have entries to work
 * on only after it has run. The name search goes through GetMission and so shares its range and
 * class checks. RecordMissionStarted uses no table: it updates a bit mask in the settings file.
 */
#include "missions/MissionDescriptionTable.h"

#include "core/EngineState.h"
#include "core/ResourceFolderSearch.h"
#include "core/SettingsFile.h"
#include "missions/MissionDescription.h"

#include <climits>
#include <cstring>
#include <string>

CMissionDescriptionTable::CMissionDescriptionTable() : CObjectFileTable("Levels", ".MDS", "CMissionDescription") {}

int CMissionDescriptionTable::Build()
{
  return GetMissionDescriptionTable().FillFromFolder(
      "Mission Descriptions", "Levels", CResourceFolderSearch::Extension("MDS", CResourceFolderSearch::kPropertyKind));
}

CMissionDescription* CMissionDescriptionTable::GetMission(int index)
{
  // The table's own lookup reads entry 0 for an index past the end: a
  // mission index from a saved game or a message must not start another.
  if (index < 0 || index >= GetEntryCount()) {
    return nullptr;
  }
  return dynamic_cast<CMissionDescription*>(GetEntry(index));
}

int CMissionDescriptionTable::FindByMissionName(const char* name)
{
  const char* wanted = name != nullptr ? name : "";
  for (int i = 0; i < GetCount(); ++i) {
    const CMissionDescription* mission = GetMission(i);
    if (mission != nullptr && std::strcmp(mission->GetMissionName(), wanted) == 0) {
      return i;
    }
  }
  return -1;
}

bool CMissionDescriptionTable::GetFilePath(const CPersistentObject* description, CRefString& outPath) const
{
  return dynamic_cast<const CMissionDescription*>(description) != nullptr && LocateFile(description, outPath);
}

int CMissionDescriptionTable::GetMissionNumber(const char* entryName)
{
  const char* slash = entryName != nullptr ? std::strchr(entryName, '/') : nullptr;
  if (slash == nullptr) {
    return 0;
  }
  // Only the text before the first slash counts, so digits in the file name play no part: "Mission
  // 12b/Map 3" leaves "Mission 12b", and reading stops at the b with 12.
  const std::string folder(entryName, slash);
  const std::size_t blank = folder.rfind(' ');
  if (blank == std::string::npos) {
    return 0;
  }
  std::size_t at = blank + 1;
  long long number = 0;
  for (; at < folder.size() && folder[at] >= '0' && folder[at] <= '9'; ++at) {
    number = number * 10 + (folder[at] - '0');
    // Clamping after each digit keeps the next product within long long, however many digits
    // follow.
    if (number > INT_MAX) {
      number = INT_MAX;
    }
  }
  return static_cast<int>(number);
}

int CMissionDescriptionTable::GetMissionNumber(int index) const
{
  return index >= 0 && index < GetCount() ? GetMissionNumber(GetName(index)) : 0;
}

bool RecordMissionStarted(int missionNumber)
{
  if (missionNumber < 0) {
    // Having nothing to record counts as success, since false is kept for a failed write.
    return true;
  }
  const char* file = GetSettingsFileName();
  // The old mask is read first so that the bits of other missions survive: with 2 stored, number
  // 35 sets bit 3 and 2 | 8 writes back 10.
  const auto bits = static_cast<std::uint32_t>(ReadSettingInt(file, "Net Game", "Game Info", 2));
  // The lobby reads the mask bit by bit modulo 32; a wider shift would be
  // undefined.
  const std::uint32_t updated = bits | (1u << (missionNumber % 32));
  return WriteSettingInt(file, "Net Game", "Game Info", static_cast<int>(updated));
}

CMissionDescriptionTable& GetMissionDescriptionTable()
{
  static CMissionDescriptionTable table;
  return table;
}

namespace
{
const bool kMissionTableResetAdded = AddEngineStateReset([] { GetMissionDescriptionTable().DeleteObjects(); });
} // namespace
