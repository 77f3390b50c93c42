#pragma once
// CProcessTypeListHolder: one kind of process a map part may offer ("Use",
// "Item Use", "Scan", ...). Only the names of the "Process Types" list
// matter: each ".txt" file of the folder "Process Types" holds one such
// empty object, and a process stores the index of its type. "!None", the
// default type of every process, must be there.

#include "core/PersistentObject.h"

class CNamedList;
class CObjectFileTable;

class CProcessTypeListHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CProcessTypeListHolder)
};

CObjectFileTable& GetProcessTypeTable();
// The table as the choice list of "Process Type".
CNamedList* GetProcessTypeList();
// Fills "Process Types" from its folder (the game's preload, after the
// character lists); the number of entries.
int LoadProcessTypes();
// The index of the type of that name; -1 when the list holds none.
int FindProcessType(const char* name);
