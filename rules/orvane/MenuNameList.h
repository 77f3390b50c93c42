#pragma once
// The menu ids of the front end's screens and the names data files write for
// them: "Main Menu" is 0 and "Credits" 12; -1 binds a window to no screen.
// An id is also the index of its name in the list.

#include "core/NamedList.h"

constexpr int kNoMenuId = -1;
constexpr int kMenuIdCount = 13;

// The named list of the thirteen menu names, in id order; names are matched
// without regard to case.
CRecordTableList& MenuNameList();
