/*
 * Holds the fixed table of screen names and wraps it in one shared list, constructed on the first
 * call and reused afterwards.
 */
#include "rules/orvane/MenuNameList.h"

namespace
{
// The closing record has no name, and its id 13 is one past "Credits".
const SNamedRecord kMenuNameRecords[] = {
    {0, "Main Menu", nullptr},        {1, "Team Selection", nullptr},   {2, "Briefing Screen", nullptr},
    {3, "Objectives Menu", nullptr},  {4, "End Game Menu", nullptr},    {5, "Debriefing Screen", nullptr},
    {6, "Save Game Screen", nullptr}, {7, "Load Game Screen", nullptr}, {8, "Config Control Screen", nullptr},
    {9, "Confirm Dialog", nullptr},   {10, "Choose Netgame", nullptr},  {11, "Net Lobby", nullptr},
    {12, "Credits", nullptr},         {kMenuIdCount, nullptr, nullptr},
};
} // namespace

CRecordTableList& MenuNameList()
{
  static CRecordTableList list(kMenuNameRecords);
  return list;
}
