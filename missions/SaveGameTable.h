#pragma once
// CSaveGameTable: the saved games of "Save Game" beside the program (see
// SaveGameNames.h), one entry per description
// file ("<name>.DSC"), named by the file name without its extension, each
// description read on first use. An entry keeps its object only when the
// file holds a CSaveGameDescription. The save and load screens build one
// each time they fill their lists, so a table is made and dropped freely; it
// joins no registry of the game's lists.
//
// The list order (CompareSaveDescriptions): the quick save first, then the
// saves of later missions, within a mission the longer mission time first;
// rows without a description after them, in descending order of their names.

#include "core/IndexedResourceTable.h"

#include <string>
#include <vector>

class CSaveGameDescription;

class CSaveGameTable : public CIndexedResourceTable
{
public:
  static constexpr const char* kFolder = "Save Game";

  CSaveGameTable();
  ~CSaveGameTable() override;

  // Lists the description files of the folder; when it has none, those of
  // the folder under the cache folder, which then becomes the table's folder
  // (GetFolder). Both are beside the program, on disk only. Answers the
  // entry count.
  int Fill();
  // Reads folder/name.DSC (LoadSaveDescriptionFile).
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override;
  // The entry's description; null when its file holds none.
  CSaveGameDescription* GetDescription(int index);
  // The entry's description when it was read already; null otherwise.
  const CSaveGameDescription* GetLoadedDescription(int index) const;
  const char* GetEntryName(int index) const { return GetEntryRecord(index).name; }
  // The text of a row: its description's "Mission Desc", or "INVALID
  // OBJECT IN LIST" for an entry without a description.
  const char* GetRowText(int index);
  // Whether the row draws its "Mission Time" (0 or more) as h:m:s.
  bool ShowsRowTime(int index);
  // The left edge of the time column of a list box of that width: the
  // width, less two ':' and three "22" of the list's font, the left inset,
  // the scroll bar (0 without one) and 4 pixels.
  static int GetTimeColumnX(int listWidth, int colonWidth, int pairWidth, int leftInset, int scrollBarWidth);
  // The entry indices in the order the lists show them (descending).
  std::vector<int> GetDisplayOrder();
  // The name of the first entry, in table order, that was saved between
  // missions (not a quick save) under that label; empty when none.
  std::string FindBetweenMissionsSave(const char* label);
};

// The sort comparison of two rows (entry name and description or null):
// below 0 when a is the smaller row, 0 when equal. Two rows without a
// description compare by name without regard to case; a row without one is
// smaller than any row with one; the quick save is the greatest; then the
// mission number, then "Mission Time" decide.
int CompareSaveDescriptions(const char* nameA, const CSaveGameDescription* a, const char* nameB,
                            const CSaveGameDescription* b);
