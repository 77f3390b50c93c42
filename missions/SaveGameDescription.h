#pragma once
// CSaveGameDescription: what the save and load screens show of a saved game
// without opening its game file, kept beside it as "<name>.DSC" in the text
// form without object references. Its eight properties are the lines of the
// file, in this order.

#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CSaveGameDescription : public CPersistentObject
{
  DECLARE_PERSISTENT(CSaveGameDescription)
public:
  // Saves written now carry 2; 1 and below are read the old way.
  static constexpr std::uint32_t kCurrentVersion = 2;

  std::uint32_t GetVersion() const { return m_version; }
  void SetVersion(std::uint32_t version) { m_version = version; }
  // The live state's "Mission Time" when saved; below 0 draws no time.
  float GetMissionTime() const { return m_missionTime; }
  void SetMissionTime(float seconds) { m_missionTime = seconds; }
  float GetTotalTime() const { return m_totalTime; }
  void SetTotalTime(float seconds) { m_totalTime = seconds; }
  // The index of the mission in the mission table (0 for none).
  int GetMission() const { return m_mission; }
  void SetMission(int index) { m_mission = index; }
  const char* GetMissionName() const { return m_missionName.GetText(); }
  void SetMissionName(const char* name) { m_missionName = name != nullptr ? name : ""; }
  // The save's label in the lists.
  const char* GetMissionDesc() const { return m_missionDesc.GetText(); }
  void SetMissionDesc(const char* label) { m_missionDesc = label != nullptr ? label : ""; }
  // Saved while a map was loaded (play under way), not between missions.
  bool IsInGame() const { return m_isInGame != 0; }
  void SetInGame(bool inGame) { m_isInGame = inGame ? 1 : 0; }
  bool IsQuickSave() const { return m_isQuickSave != 0; }
  void SetQuickSave(bool quick) { m_isQuickSave = quick ? 1 : 0; }

private:
  std::uint32_t m_version = kCurrentVersion;
  float m_missionTime = 0.0f;
  float m_totalTime = 0.0f;
  std::int32_t m_mission = 0;
  CRefString m_missionName;
  CRefString m_missionDesc;
  std::uint8_t m_isInGame = 0;
  std::uint8_t m_isQuickSave = 0;
};

// The extension of description files, without its dot.
const char* GetSaveDescriptionExtension();

// Reads folder/name.DSC into the description, reset to its defaults first.
// A file that does not open, names another class or does not read leaves
// the defaults; with create a missing file is then written with them.
// Always true.
bool LoadOrCreateDescription(CSaveGameDescription& description, const char* folder, const char* name, bool create,
                             std::uint32_t openFlags);
// Reads folder/name.DSC into the description, reset to its defaults first;
// false, with the defaults, when the file does not open, names another
// class or does not read.
bool ReadSaveDescription(CSaveGameDescription& description, const char* folder, const char* name,
                         std::uint32_t openFlags);
