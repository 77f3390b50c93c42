#pragma once
// MenuClassTable: which definition class lays out each screen, row i for
// menu id i. The definition classes belong to the front end, above the rules,
// so a row names its class and the class registry answers it.

#include "rules/orvane/MenuNameList.h"

class CClassInfo;

struct SMenuClassRow {
  int menuId;
  const char* className;
};

// The thirteen rows in id order.
const SMenuClassRow* MenuClassTable();
// The class info of the row's definition class; null for a row outside the
// table or a class the program does not hold.
CClassInfo* GetMenuDefinitionClass(int row);
// The base of every definition class; null when the program does not hold it.
CClassInfo* GetMenuDefinitionBaseClass();
