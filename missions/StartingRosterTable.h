#pragma once
// CStartingRosterTable: the characters a new game starts with ("Starting
// Roster"), one ".txt" object file each in "Character/Starting Roster",
// loaded on first use; the table's order is the roster order.

#include "core/ObjectFileTable.h"

class CTeamMemberInfo;

class CStartingRosterTable : public CObjectFileTable
{
public:
  CStartingRosterTable();
  // Fills the program's table from its folder (or its "property" folders
  // below "Cache"); answers the number of characters.
  static int Build();
  // The character of the entry; null when it does not load as one.
  CTeamMemberInfo* GetTeamMemberInfo(int index);
};

CStartingRosterTable& GetStartingRosterTable();
