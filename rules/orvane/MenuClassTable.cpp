/*
 * Turns a menu id into class info by looking the row's class name up in the class registry on each
 * call.
 */
#include "rules/orvane/MenuClassTable.h"

#include "core/ClassRegistry.h"

namespace
{
// Lookups index this array by position and do not read menuId, so a row's place must equal its id.
const SMenuClassRow kMenuClassRows[kMenuIdCount] = {
    {0, "COrvaneMainMenu"},          {1, "COrvaneTeamSelectionMenu"},  {2, "COrvaneBriefingMenu"},
    {3, "COrvaneObjectivesDisplay"}, {4, "COrvaneEndGameDisplay"},     {5, "COrvaneDebriefingMenu"},
    {6, "COrvaneSaveGameMenu"},      {7, "COrvaneLoadGameMenu"},       {8, "COrvaneConfigControlMenu"},
    {9, "COrvaneConfirmDialogMenu"}, {10, "COrvaneChooseNetGameMenu"}, {11, "COrvaneNetLobbyMenu"},
    {12, "COrvaneCreditsMenu"},
};
} // namespace

const SMenuClassRow* MenuClassTable()
{
  return kMenuClassRows;
}

CClassInfo* GetMenuDefinitionClass(int row)
{
  // Valid rows are 0 to 12; 13 and -1 both give null before the array is touched.
  if (row < 0 || row >= kMenuIdCount) {
    return nullptr;
  }
  return CClassRegistry::Get().FindClass(kMenuClassRows[row].className);
}

CClassInfo* GetMenuDefinitionBaseClass()
{
  return CClassRegistry::Get().FindClass("COrvaneMenuDefinition");
}
