#pragma once
// Writes character definition files below "Character/<folder>" of the
// current folder, in the text form the game reads, and fills the five
// character lists from them as the game's preload does.

#include "rules/CharacterLists.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

// One definition file: the class line and the body lines, each "Key=Value".
inline void WriteCharacterFile(const std::string& folder, const std::string& name, const std::string& className,
                               const std::string& body = "")
{
  const std::filesystem::path path = std::filesystem::path("Character") / folder / (name + ".txt");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << className << "\n{\n" << body << "}\n";
}

// Three races, the attributes Speed, Stamina, Stealth, two ranks and the
// given fields and genders stay up to the test.
inline void WriteStandardRacesAndAttributes()
{
  for (const char* race : {"Human", "Vorn", "Zeth"}) {
    WriteCharacterFile("Race", race, "CRaceDefinition");
  }
  for (const char* attribute : {"Speed", "Stamina", "Stealth"}) {
    WriteCharacterFile("Attributes", attribute, "CAttributeDefinition");
  }
}

inline void FillAndLoadCharacterLists()
{
  FillCharacterLists();
  LoadCharacterDefinitions();
}

// One definition file per field name.
inline void WriteFieldDefinitions(std::initializer_list<const char*> fields)
{
  for (const char* field : fields) {
    WriteCharacterFile("Field", field, "CFieldDefinition");
  }
}

// The standard races and attributes and the given fields, written and loaded.
inline void LoadStandardCharacterLists(std::initializer_list<const char*> fields)
{
  WriteStandardRacesAndAttributes();
  WriteFieldDefinitions(fields);
  FillAndLoadCharacterLists();
}
