/*
 * Lists saved games by the description files found in a folder, loads the descriptions and ranks
 * them for display. Fill picks the folder and sets the entries; the other methods take indices
 * into them, which no longer hold after another Fill. GetDescription may read a file, while
 * GetLoadedDescription only looks at what is already there. CompareSaveDescriptions holds the one
 * ranking, shared by GetDisplayOrder and the list box.
 */
#include "missions/SaveGameTable.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/Paths.h"
#include "core/PersistentObject.h"
#include "core/ResourceFolderSearch.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameNames.h"

#include <algorithm>
#include <cstring>
#include <string>

CSaveGameTable::CSaveGameTable() : CIndexedResourceTable(true, kFolder) {}

CSaveGameTable::~CSaveGameTable()
{
  DeleteObjects();
}

namespace
{
// The descriptions directly in the folder beside the program, sorted as
// resource names; archives are not listed, since a save is never read from
// one.
std::vector<std::string> ListSaveDescriptions(const std::string& folder)
{
  const std::string searched = folder + "/";
  CFileSearchSpec spec;
  spec.Set(searched.c_str(), GetSaveDescriptionExtension());
  spec.SetMode(kSearchFolderOnly);
  CFileNameList found;
  EnumerateDiskFiles(found, spec, 0);
  std::vector<std::string> names;
  for (int i = 0; i < found.GetCount(); ++i) {
    names.push_back(MakeResourceEntryName(found.GetName(i).GetText(), folder));
  }
  std::sort(names.begin(), names.end(), IsResourceNameBefore);
  return names;
}
} // namespace

int CSaveGameTable::Fill()
{
  DeleteObjects();
  std::vector<std::string> found = ListSaveDescriptions(kFolder);
  // Descriptions, thumbnails and games are read from the folder listed.
  SetFolder(kFolder);
  // The cache folder is tried only when the save folder holds no description at all; the two lists
  // are not merged. The table's folder changes along with the list, since the names found there
  // mean nothing in the other folder.
  if (found.empty()) {
    const std::string cached = std::string(GetCacheFolderName()) + "/" + kFolder;
    found = ListSaveDescriptions(cached);
    if (!found.empty()) {
      SetFolder(cached.c_str());
    }
  }
  std::vector<const char*> names;
  names.reserve(found.size());
  for (const std::string& name : found) {
    // These pointers lead into the strings of the found list, which must not change before
    // SetEntries has returned.
    names.push_back(name.c_str());
  }
  SetEntries(names.data(), static_cast<int>(names.size()));
  return GetEntryCount();
}

CPersistentObject* CSaveGameTable::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  const std::string file = MakeSavePath(folder, name, GetSaveDescriptionExtension());
  if (file.size() > kMaxPathLength) {
    return nullptr;
  }
  // A damaged description leaves its row without one, as another class does.
  CContentLoadScope damage(("the save description \"" + file + "\"").c_str());
  CPersistentObject* object =
      LoadObjectFile(file.c_str(), kOpenRead | kOpenInMemory | kSaveFileOpenFlags, false, entryObject);
  if (damage.Failed()) {
    LogContentProblem(file.c_str(), damage.Describe().c_str());
  }
  if (object != nullptr && (damage.Failed() || dynamic_cast<CSaveGameDescription*>(object) == nullptr)) {
    // The entry may already point to the object that is about to be deleted; it is cleared first
    // so that no dangling pointer stays in the table.
    if (entryObject != nullptr && *entryObject == object) {
      *entryObject = nullptr;
    }
    delete object;
    object = nullptr;
  }
  return object;
}

// Loads the entry when needed, so the call can read from disk. Null stands for an index out of
// range, a file that gave no object and an object of another class.
CSaveGameDescription* CSaveGameTable::GetDescription(int index)
{
  if (index < 0 || index >= GetEntryCount()) {
    return nullptr;
  }
  return dynamic_cast<CSaveGameDescription*>(LoadEntry(index));
}

// The const counterpart of GetDescription: it takes the object as the entry record holds it and
// reads no file, which suits sorting and drawing. Null can also mean that the entry was not loaded
// yet.
const CSaveGameDescription* CSaveGameTable::GetLoadedDescription(int index) const
{
  if (index < 0 || index >= GetEntryCount()) {
    return nullptr;
  }
  return dynamic_cast<const CSaveGameDescription*>(GetEntryRecord(index).object);
}

const char* CSaveGameTable::GetRowText(int index)
{
  const CSaveGameDescription* description = GetDescription(index);
  return description != nullptr ? description->GetMissionDesc() : "INVALID OBJECT IN LIST";
}

bool CSaveGameTable::ShowsRowTime(int index)
{
  const CSaveGameDescription* description = GetDescription(index);
  return description != nullptr && description->GetMissionTime() >= 0.0f;
}

// Leaves room at the right for two colons, three digit pairs, the inset, the scroll bar and 4
// more. A list 300 wide with a colon of 4, a pair of 16, an inset of 5 and a bar of 12 gives 300 -
// 8 - 48 - 5 - 12 - 4 = 223.
int CSaveGameTable::GetTimeColumnX(int listWidth, int colonWidth, int pairWidth, int leftInset, int scrollBarWidth)
{
  return listWidth - 2 * colonWidth - 3 * pairWidth - leftInset - scrollBarWidth - 4;
}

std::vector<int> CSaveGameTable::GetDisplayOrder()
{
  // Each description is read once: an entry without one would be read
  // again at every comparison.
  std::vector<int> order(static_cast<std::size_t>(GetEntryCount()));
  std::vector<const CSaveGameDescription*> descriptions(order.size());
  for (int i = 0; i < GetEntryCount(); ++i) {
    order[static_cast<std::size_t>(i)] = i;
    descriptions[static_cast<std::size_t>(i)] = GetDescription(i);
  }
  // Testing for above 0 puts the highest rank first and gives false for equal rows in both
  // directions, as the sort requires. Being stable, it leaves equal rows in table order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return CompareSaveDescriptions(GetEntryName(a), descriptions[static_cast<std::size_t>(a)], GetEntryName(b),
                                   descriptions[static_cast<std::size_t>(b)]) > 0;
  });
  return order;
}

// Gives the name of the first entry in table order whose label matches exactly, case included;
// quick saves and saves made during play are passed over. The label must not be null, and an empty
// result means no match.
std::string CSaveGameTable::FindBetweenMissionsSave(const char* label)
{
  for (int i = 0; i < GetEntryCount(); ++i) {
    const CSaveGameDescription* description = GetDescription(i);
    if (description != nullptr && !description->IsQuickSave() && !description->IsInGame() &&
        std::strcmp(description->GetMissionDesc(), label) == 0) {
      return GetEntryName(i);
    }
  }
  return {};
}

// A positive result ranks a above b. The quick save flag decides first, then the mission number,
// then the mission time: mission 3 at 50 seconds ranks above mission 2 at 900, because the time
// counts only within one mission.
int CompareSaveDescriptions(const char* nameA, const CSaveGameDescription* a, const char* nameB,
                            const CSaveGameDescription* b)
{
  if (a == nullptr && b == nullptr) {
    return CompareNoCase(nameA, nameB);
  }
  // A row without a description against one with: comparing their names
  // here would make the order circular (a sort over it is undefined), so
  // such rows rank below every described one.
  if (a == nullptr || b == nullptr) {
    return a == nullptr ? -1 : 1;
  }
  if (a->IsQuickSave() != b->IsQuickSave()) {
    return a->IsQuickSave() ? 1 : -1;
  }
  CMissionDescriptionTable& missions = GetMissionDescriptionTable();
  // A description stores an index into the mission table; the ranking goes by the mission's
  // number, so the index is converted first.
  const int missionA = missions.GetMissionNumber(a->GetMission());
  const int missionB = missions.GetMissionNumber(b->GetMission());
  if (missionA != missionB) {
    return missionA < missionB ? -1 : 1;
  }
  if (a->GetMissionTime() != b->GetMissionTime()) {
    return a->GetMissionTime() < b->GetMissionTime() ? -1 : 1;
  }
  // Two described saves that agree in everything are equal; their names are not compared, and the
  // order between them is left to the sort.
  return 0;
}
