// Every class of every folder, as the game links them, walked like the core's.

#include "entities/EntityAnimated.h"
#include "kit/core/AllClassesWalk.h"
#include "kit/rules/KitInterfaceFonts.h"

#include <gtest/gtest.h>

namespace
{
TEST(AllGameClassesTest, EveryFolderRegistersItsClasses)
{
  // One class of each folder that registers any: a folder whose objects the
  // linker dropped would be missing here.
  for (const char* name : {"CObjectHolder", "CFrame", "CModel", "CRotationSequence", "CLayerPart", "CModelRenderEffect",
                           "CEntityAnimated", "CLayerPartAI", "CAction", "CDialogScript"}) {
    EXPECT_NE(CClassRegistry::Get().FindClass(name), nullptr) << name;
  }
}

TEST(AllGameClassesTest, EveryPropertyReadsAndWritesItsOwnField)
{
  // The screen layouts' buttons default to the font "Small Blue".
  const CKitInterfaceFonts fonts;
  EXPECT_GT(WalkEveryRegisteredClass(), 15);
}
} // namespace
