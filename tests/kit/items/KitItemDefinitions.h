#pragma once
// Writes an item definition file the way the definition table reads it, for
// suites that load their own definitions in a test's temporary folder.

#include <filesystem>
#include <fstream>
#include <string>

// "Inventory/Item Definitions/<name>.txt" below the current folder: an object
// of the class whose body is the lines given (each "\t<Property>=<value>\r\n").
inline void WriteKitItemDefinition(const std::string& name, const std::string& className, const std::string& lines)
{
  const std::filesystem::path folder("Inventory/Item Definitions");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << className << "\r\n{\r\n" << lines << "}\r\n";
}
