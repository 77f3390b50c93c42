// Once the game has started, its data may name none of the engine's item
// classes that the game's items replace; the other item classes, and the
// engine's own tests after a reset, still make them.

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/EngineState.h"
#include "core/PersistentObject.h"
#include "core/TextObjectFile.h"
#include "items/orvane/ItemUse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const kReplacedClasses[] = {"CCountInventoryItem",      "CHealthItem",          "CMineralInventoryItem",
                                        "CAmmunitionInventoryItem", "CEnergyItem",          "CEnergyStorageItem",
                                        "CBatteryInventoryItem",    "CChargerInventoryItem"};

TEST(EngineItemClassesDeathTest, AFileNamingAReplacedClassEndsTheProgram)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto path = std::filesystem::temp_directory_path() / "tavrel_replaced_item.txt";
  // Two of the eight: the others are the same flag, checked below.
  for (const char* name : {"CCountInventoryItem", "CEnergyStorageItem"}) {
    SCOPED_TRACE(name);
    std::ofstream(path, std::ios::binary) << name << "\r\n{\r\n}\r\n";
    EXPECT_EXIT(
        {
          MarkEngineItemClassesAbstract();
          LoadObjectFile(path.c_str(), 0x20, false);
        },
        testing::ExitedWithCode(255), std::string("\"") + name + "\" is an ABC class");
  }
  std::filesystem::remove(path);
}

TEST(EngineItemClasses, TheGameItemsAndThePlainItemStayCreatable)
{
  std::vector<bool> before;
  for (const char* name : kReplacedClasses) {
    ASSERT_NE(CClassRegistry::Get().FindClass(name), nullptr) << name;
    before.push_back(CClassRegistry::Get().FindClass(name)->IsAbstract());
  }
  // The engine's energy item is a base of the others, abstract anyway.
  EXPECT_TRUE(CClassRegistry::Get().FindClass("CEnergyItem")->IsAbstract());
  MarkEngineItemClassesAbstract();
  for (const char* name : kReplacedClasses) {
    EXPECT_TRUE(CClassRegistry::Get().FindClass(name)->IsAbstract()) << name;
  }
  for (const char* name : {"CInventoryItem", "COrvaneInventoryItem", "COrvaneCountInventoryItem",
                           "COrvaneEnergyWeaponInventoryItem", "COrvaneProjectileWeaponInventoryItem"}) {
    SCOPED_TRACE(name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(name);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsAbstract());
    std::unique_ptr<CPersistentObject> made(CClassRegistry::Get().CreateObject(name));
    EXPECT_NE(made, nullptr);
  }
  // The reset gives every class its own flag back.
  ResetEngineState();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(CClassRegistry::Get().FindClass(kReplacedClasses[i])->IsAbstract(), before[i]) << kReplacedClasses[i];
  }
}

} // namespace
