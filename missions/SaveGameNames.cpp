/*
 * Makes and checks the texts that name a save: its paths, a free file name, and the automatic and
 * typed labels. MakeSavePath joins its parts without looking at them, so a name has to pass
 * IsPlainSaveName before it gets there.
 */
#include "missions/SaveGameNames.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "missions/MissionDescription.h"
#include "missions/SaveGameTable.h"

#include <cstdio>
#include <cstring>

namespace
{
// "<name>.DSC" and the thumbnail's extension must still fit a path.
constexpr std::size_t kMaxSaveNameLength = 100;

// The parameter is unsigned because bytes from 0x80 up can be negative as plain char and would
// then count as below 0x20.
bool IsControlCharacter(unsigned char c)
{
  return c < 0x20 || c == 0x7F;
}
} // namespace

bool IsPlainSaveName(const char* name)
{
  if (name == nullptr || name[0] == '\0' || std::strlen(name) > kMaxSaveNameLength) {
    return false;
  }
  // Two dots are refused anywhere in the name, so "a..b" is turned down as well.
  if (std::strcmp(name, ".") == 0 || std::strstr(name, "..") != nullptr) {
    return false;
  }
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == '/' || *c == '\\' || *c == ':' || IsControlCharacter(static_cast<unsigned char>(*c))) {
      return false;
    }
  }
  return true;
}

std::string MakeSavePath(const char* folder, const char* name, const char* extension)
{
  return std::string(folder) + "/" + name + "." + extension;
}

std::string MakeNewSaveName()
{
  char name[kMaxPathLength + 1];
  if (!MakeNumberedFileNameIn(name, sizeof name, CSaveGameTable::kFolder, "SaveGame%02d", ".sav", kSaveFileOpenFlags)) {
    return {};
  }
  return name;
}

std::string MakeAutoSaveLabel(const char* kind, const CMissionDescription* mission, int missionNumber)
{
  // A label longer than 511 bytes is cut to fit, with its terminator kept.
  char label[512];
  if (mission == nullptr) {
    std::snprintf(label, sizeof label, "%s --", Translate(kind));
  } else {
    // The translations are texts of the table, never formats.
    std::snprintf(label, sizeof label, "%s -- %s %02d: %s", Translate(kind), Translate("Mission"), missionNumber,
                  Translate(mission->GetMissionName()));
  }
  return label;
}

// Null gives an empty label. Removed characters leave no space behind: "a", a tab and "b" become
// "ab".
std::string CleanSaveLabel(const char* label)
{
  std::string clean;
  for (const char* c = label != nullptr ? label : ""; *c != '\0'; ++c) {
    if (!IsControlCharacter(static_cast<unsigned char>(*c))) {
      clean += *c;
    }
  }
  return clean;
}
