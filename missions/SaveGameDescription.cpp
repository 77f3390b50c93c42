/*
 * Reads and writes the small text record that stands beside a saved game. ReadSaveDescription
 * accepts a file only when its first line names the class and the properties load without a
 * reported failure. LoadOrCreateDescription builds on it and, when asked to, writes a record of
 * defaults where no file opens. DeclareProperties sets the names, defaults and order of the lines.
 */
#include "missions/SaveGameDescription.h"

#include "core/ContentLoadScope.h"
#include "core/FileHandle.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "core/TextObjectFile.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/SaveGameNames.h"
#include "scripting/LenientEnumProperty.h"

#include <cstring>
#include <string>

IMPLEMENT_PERSISTENT(CSaveGameDescription, 1.0f, CPersistentObject)

namespace
{
CNamedList* SavedMissionList()
{
  return &GetMissionDescriptionTable();
}
} // namespace

void CSaveGameDescription::DeclareProperties(CPropertyBuilder<CSaveGameDescription>& p)
{
  using C = CSaveGameDescription;
  p.Unsigned("Version", &C::m_version, kCurrentVersion);
  p.Float("Mission Time", &C::m_missionTime, 0.0f).Unit("Seconds");
  p.Float("Total Time", &C::m_totalTime, 0.0f).Unit("Seconds");
  // Entry 0 is written as no name while the mission table is empty.
  p.AddDescriptor(new CLenientEnumProperty("Mission", CFieldAccess::Of(&C::m_mission), &SavedMissionList, nullptr, 0));
  p.String("Mission Name", &C::m_missionName);
  p.String("Mission Desc", &C::m_missionDesc);
  p.Byte("Is In Game", &C::m_isInGame, 0);
  p.Byte("Is Quick Save", &C::m_isQuickSave, 0);
}

const char* GetSaveDescriptionExtension()
{
  return "DSC";
}

bool ReadSaveDescription(CSaveGameDescription& description, const char* folder, const char* name,
                         std::uint32_t openFlags)
{
  const std::string path = MakeSavePath(folder, name, GetSaveDescriptionExtension());
  CSourceNameScope source(path.c_str());
  CTextObjectFile file;
  if (file.Open(path.c_str(), kOpenRead | kOpenInMemory | openFlags, true)) {
    char line[kTextLineSize];
    // Reading the class name moves the file past that line, so LoadFromText starts at the first
    // property.
    const char* className = ReadTrimmedLine(file, line);
    if (className != nullptr && std::strcmp(className, "CSaveGameDescription") == 0) {
      // A damaged description costs only its texts: the save still loads
      // with the defaults.
      CContentLoadScope damage(("the save description \"" + path + "\"").c_str());
      description.LoadFromText(file);
      if (!damage.Failed()) {
        return true;
      }
    }
  }
  // A load that failed midway may already have set some properties; the reset gives the caller
  // plain defaults and not a mixture of both.
  description.ResetProperties();
  return false;
}

bool LoadOrCreateDescription(CSaveGameDescription& description, const char* folder, const char* name, bool create,
                             std::uint32_t openFlags)
{
  if (ReadSaveDescription(description, folder, name, openFlags) || !create) {
    return true;
  }
  const std::string path = MakeSavePath(folder, name, GetSaveDescriptionExtension());
  // Only a missing file is created: one that holds something else is kept.
  CFileHandle existing;
  if (existing.Open(path.c_str(), kOpenRead | openFlags)) {
    return true;
  }
  CTextObjectFile created;
  if (created.Open(path.c_str(), kOpenCreate | kOpenWrite | kOpenMakeFolders | openFlags, true)) {
    // This point is reached only after the read failed and reset the description, so the defaults
    // are what gets written.
    WriteObjectText(&description, created);
    created.Close();
  }
  return true;
}
