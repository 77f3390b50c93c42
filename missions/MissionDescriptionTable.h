#pragma once
// CMissionDescriptionTable: the missions by name ("Mission Descriptions"),
// one ".MDS" object file each in "Levels", loaded on first use.

#include "core/ObjectFileTable.h"

class CMissionDescription;

class CMissionDescriptionTable : public CObjectFileTable
{
public:
  CMissionDescriptionTable();
  // Fills the program's table from "Levels" (or its "property" folders below
  // "Cache"); answers the number of missions.
  static int Build();
  CMissionDescription* GetMission(int index);
};

CMissionDescriptionTable& GetMissionDescriptionTable();
