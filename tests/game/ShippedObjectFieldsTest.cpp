// Every field that the project's maps and mission descriptions in
// data/Levels write names a property of the object's class. The loader hands
// a name it does not know to the class, which skips it: a field written
// under another name (a group's prefix, a typo) silently leaves its property
// at the default, and only a check of the text itself catches it.

#include "kit/TestPaths.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/NamedList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The text object files of the data folder's Levels, missions and maps.
std::vector<std::filesystem::path> ShippedObjectFiles()
{
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TAVREL_SOURCE_DIR) / "data" / "Levels")) {
    const fs::path extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".qop" || extension == ".MDS")) {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::string FileText(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> TrimmedLines(const std::string& text)
{
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of('\t');
    const size_t end = line.find_last_not_of("\r");
    lines.push_back(start == std::string::npos || end == std::string::npos ? std::string()
                                                                           : line.substr(start, end - start + 1));
  }
  return lines;
}

// Keys the text form gives every object, or the file's record, besides its
// properties.
bool IsBookkeepingKey(const std::string& key)
{
  return CompareNamesNoCase(key.c_str(), "Object ID") == 0 ||
         CompareNamesNoCase(key.c_str(), "Referenced Object List Location") == 0;
}

// The text a few classes write and read themselves beside their
// properties (the map's parts and terrain), by the key's start.
struct SOwnText {
  const char* className;
  std::vector<const char*> keyStarts;
};

const SOwnText kOwnText[] = {
    {"CLayerSaveData", {"Tree List", "Plasma Ground", "Default Spawn Point"}},
    {"CSortList2D", {"Level Part"}},
    {"CPlasmaTileMap", {"Num Textures", "Texture ", "Elevations Row ", "Seeds Row "}},
};

bool IsOwnText(const CClassInfo& info, const std::string& key)
{
  for (const SOwnText& own : kOwnText) {
    const CClassInfo* owner = CClassRegistry::Get().FindClass(own.className);
    if (owner == nullptr || !info.IsDerivedFrom(owner)) {
      continue;
    }
    for (const char* start : own.keyStarts) {
      if (key.compare(0, std::strlen(start), start) == 0) {
        return true;
      }
    }
  }
  return false;
}

// A key names a property as the loader finds it: by name (with or
// without the class's "Class::" scope) or by the property's former name;
// or it is text the class reads itself.
bool NamesProperty(const CClassInfo& info, const std::string& key)
{
  if (info.FindProperty(key.c_str()) != nullptr || IsOwnText(info, key)) {
    return true;
  }
  const size_t scope = key.find("::");
  return scope != std::string::npos && info.FindProperty(key.c_str() + scope + 2) != nullptr;
}

// Walks one file's text, block by block: a "key=Class" line followed by "{"
// opens an object of that class, "key=Array" an array, whose entries may
// have any key. Returns one line per key that names no property of its
// object's class, and per class the registry does not know.
std::vector<std::string> FieldsNamingNoProperty(const std::string& text)
{
  const std::vector<std::string> lines = TrimmedLines(text);
  std::vector<std::string> faults;
  if (lines.size() < 2 || lines[1] != "{") {
    faults.push_back("the file does not start with a class and its block");
    return faults;
  }
  // The classes of the open blocks, null for an array.
  std::vector<const CClassInfo*> open;
  std::vector<std::string> openClass;
  const auto openBlock = [&](const std::string& className) {
    const CClassInfo* info = nullptr;
    if (className != "Array") {
      info = CClassRegistry::Get().FindClass(className.c_str());
      if (info == nullptr) {
        faults.push_back("unknown class " + className);
      }
    }
    open.push_back(info);
    openClass.push_back(className);
  };
  openBlock(lines[0]);
  for (size_t i = 2; i < lines.size() && !open.empty(); ++i) {
    const std::string& line = lines[i];
    if (line == "}") {
      open.pop_back();
      openClass.pop_back();
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      continue;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    const CClassInfo* owner = open.back();
    const bool inArray = openClass.back() == "Array";
    if (!inArray && owner != nullptr && !IsBookkeepingKey(key) && !NamesProperty(*owner, key)) {
      faults.push_back(openClass.back() + " has no property \"" + key + "\" (line " + std::to_string(i + 1) + ")");
    }
    if (i + 1 < lines.size() && lines[i + 1] == "{") {
      openBlock(value);
      ++i;
    }
  }
  return faults;
}

TEST(ShippedObjectFields, EveryFieldOfTheShippedMapsAndMissionsNamesAPropertyOfItsClass)
{
  const std::vector<std::filesystem::path> files = ShippedObjectFiles();
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    for (const std::string& fault : FieldsNamingNoProperty(FileText(file))) {
      ADD_FAILURE() << fault;
    }
  }
}

// The walk itself: a grouped name, a typo and an unknown class are caught;
// the names the loader finds, array entries and bookkeeping keys are not.
TEST(ShippedObjectFields, TheWalkFlagsMisnamedFieldsOnly)
{
  const std::string text = "CSortList2D\r\n{\r\n"
                           "\tObject ID=0x00000001\r\n"
                           "\tLevel Part=CWayPointsPolygon\r\n\t{\r\n"
                           "\t\tObject ID=0x00000002\r\n"
                           "\t\tName=Lane\r\n"
                           "\t\tActivity=Array\r\n\t\t{\r\n"
                           "\t\t\tItem Count=1\r\n"
                           "\t\t\tActivity=CSecurityCameraAI\r\n\t\t\t{\r\n"
                           "\t\t\t\tMax Distance=200\r\n"
                           "\t\t\t\tTarget/Max Distance=200\r\n"
                           "\t\t\t\tTime Befor Alert=4\r\n"
                           "\t\t\t}\r\n"
                           "\t\t}\r\n"
                           "\t\tAI=CNoSuchClass\r\n\t\t{\r\n"
                           "\t\t\tAnything=1\r\n"
                           "\t\t}\r\n"
                           "\t}\r\n"
                           "}\r\n"
                           "Referenced Objects\r\n{\r\n\t0\r\n}\r\n";
  const std::vector<std::string> faults = FieldsNamingNoProperty(text);
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find("\"Target/Max Distance\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("\"Time Befor Alert\""), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("CNoSuchClass"), std::string::npos) << faults[2];
}

} // namespace
