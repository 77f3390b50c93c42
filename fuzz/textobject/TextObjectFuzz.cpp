// Text object files: the bytes as an object file, loaded as the game loads
// its definitions (the class named on the first line, then its properties),
// and what loaded written back.

#include "FuzzHarness.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ContentLoadScope.h"
#include "core/FileHandle.h"
#include "core/PersistentObject.h"
#include "core/TextObjectFile.h"

#include <memory>

namespace
{

std::vector<std::string> TextObjectSeeds()
{
  std::vector<std::string> seeds;
  for (const CClassInfo* info : CreatableClasses()) {
    std::unique_ptr<CPersistentObject> object(info->Create());
    object->ResetProperties();
    seeds.push_back(ObjectToText(object.get()));
  }
  for (const char* name : {"Rules.txt", "Death Behaviors/Fall Down.txt", "Models/Trooper/Properties.txt",
                           "Models/Trooper/-Walk/Properties.txt"}) {
    seeds.push_back(ReadDataFile(name));
  }
  return seeds;
}

const bool kWordsRegistered = RegisterFuzzWords("textobject", &ClassAndPropertyNames);

} // namespace

// Definitions load during play through the object file tables, which refuse
// a damaged file; the file is loaded as they load it.
TAVREL_FUZZ_TARGET(textobject, &TextObjectSeeds, EFuzzFatal::Finding)
{
  NameInterfaceFonts();
  WriteWorkFile("Fuzz.txt", bytes);
  CContentLoadScope damage("\"Fuzz.txt\"");
  std::unique_ptr<CPersistentObject> object(LoadObjectFile("Fuzz.txt", kOpenRead, false));
  if (object != nullptr && !damage.Failed()) {
    ObjectToText(object.get(), true);
  }
}
