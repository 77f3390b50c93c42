// Binary object records (the form of caches and saved records): the input's
// first line names the class, the rest is read as that object's binary
// record, and what loaded is written back.

#include "FuzzHarness.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ContentLoadScope.h"
#include "core/PersistentObject.h"

#include <memory>

namespace
{

std::vector<std::string> BinaryObjectSeeds()
{
  std::vector<std::string> seeds;
  for (const CClassInfo* info : CreatableClasses()) {
    std::unique_ptr<CPersistentObject> object(info->Create());
    object->ResetProperties();
    seeds.push_back(std::string(info->GetClassName()) + "\n" + ObjectToBinary(object.get()));
  }
  return seeds;
}

const bool kWordsRegistered = RegisterFuzzWords("binaryobject", &ClassAndPropertyNames);

} // namespace

// The game reads binary records only inside a load that refuses damage (a
// map, a saved game) or rebuilds it (a cache), so the record is read as such a
// load reads it, and only what loaded whole is written back.
TAVREL_FUZZ_TARGET(binaryobject, &BinaryObjectSeeds, EFuzzFatal::Finding)
{
  NameInterfaceFonts();
  const std::size_t line = bytes.find('\n');
  if (line == std::string::npos) {
    return;
  }
  const CClassInfo* info = CClassRegistry::Get().FindClass(bytes.substr(0, line).c_str());
  if (info == nullptr || info->IsAbstract() || info->GetLifetime().create == nullptr ||
      std::string(info->GetClassName()) == "CUserDefinedClassRef") {
    return;
  }
  std::unique_ptr<CPersistentObject> object(info->Create());
  object->ResetProperties();
  CContentLoadScope damage("the record");
  if (ObjectFromBinary(object.get(), bytes.substr(line + 1)) && !damage.Failed()) {
    ObjectToBinary(object.get());
  }
}
