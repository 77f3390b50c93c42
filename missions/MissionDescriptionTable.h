#pragma once
// CMissionDescriptionTable: the missions by name ("Mission Descriptions"),
// one ".MDS" object file each in "Levels", loaded on first use.

#include "core/ObjectFileTable.h"
#include "core/RefString.h"

class CMissionDescription;

class CMissionDescriptionTable : public CObjectFileTable
{
public:
  CMissionDescriptionTable();
  // Fills the program's table from "Levels" (or its "property" folders below
  // "Cache"); answers the number of missions.
  static int Build();
  // Null outside the table and for an entry that is no description.
  CMissionDescription* GetMission(int index);
  // The first entry whose "Mission Name" is the text (case counts), loading
  // every entry up to it; -1 when none.
  int FindByMissionName(const char* name);
  // folder + "/" + entry name + ".MDS" of a description the table holds;
  // false for any other object.
  bool GetFilePath(const CPersistentObject* description, CRefString& outPath) const;
  // The number after the last blank of the entry name's first folder
  // ("Mission 07/..." gives 7); 0 without a folder, a blank in it or a
  // number. Saturates at the largest int instead of overflowing.
  static int GetMissionNumber(const char* entryName);
  int GetMissionNumber(int index) const;
};

// Sets the mission number's bit in the settings' "Net Game" "Game Info"
// (default 2), so the network lobby offers the missions started once: bit
// (n mod 32); negative numbers change nothing. False when the write failed.
bool RecordMissionStarted(int missionNumber);

CMissionDescriptionTable& GetMissionDescriptionTable();
