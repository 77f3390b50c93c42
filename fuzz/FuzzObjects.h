#pragma once
// The object model as the fuzz targets of object files see it: every class
// that can be made by name, and the names a text object file uses.

#include <string>
#include <vector>

class CClassInfo;

// Every registered class an object file can name and make (the user-defined
// class reference excepted: its empty default name is fatal by design).
std::vector<const CClassInfo*> CreatableClasses();
// The tokens of the text form and every class and property name, for the
// fuzzer's dictionary of object files, maps and saved games.
std::vector<std::string> ClassAndPropertyNames();
// Names the fonts the interface layouts default to in the font table, as the
// game's data does (nothing is loaded): without them making such a layout
// ends the program, which no input could avoid.
void NameInterfaceFonts();
