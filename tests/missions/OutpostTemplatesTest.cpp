// The outpost's enemies are written by tools/make_outpost.py from
// tools/ai_templates/<class>.txt, the text of a new object of each class the
// map holds. When one of these classes gains or loses a property, its file
// must be written anew (this text, with line feeds) and the map made again,
// or the map no longer reads back as written.

#include "kit/TestPaths.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

class OutpostTemplates : public testing::TestWithParam<const char*>
{
};

TEST_P(OutpostTemplates, IsTheTextOfANewObject)
{
  const std::filesystem::path path =
      std::filesystem::path(TAVREL_SOURCE_DIR) / "tools" / "ai_templates" / (std::string(GetParam()) + ".txt");
  CClassInfo* info = CClassRegistry::Get().FindClass(GetParam());
  ASSERT_NE(info, nullptr);
  TOwned<CPersistentObject> object(info->Create());
  ASSERT_NE(object.get(), nullptr);
  object->ResetProperties();
  std::string fresh = ObjectToText(object.get());
  fresh.erase(std::remove(fresh.begin(), fresh.end(), '\r'), fresh.end());
  // After a change to one of these classes' properties, run once with this
  // variable set to rewrite the templates, then run scripts/make-data.
  if (std::getenv("TAVREL_UPDATE_TEMPLATES") != nullptr) {
    std::ofstream(path, std::ios::binary) << fresh;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.good()) << path;
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, fresh);
}

INSTANTIATE_TEST_SUITE_P(EveryOutpostClass, OutpostTemplates,
                         testing::Values("CSkeletonAI", "COrvaneSkeletonAI", "CShieldAI", "CGoToAI", "CGotoTargetsAI",
                                         "CSeriesAI", "CWhileAI", "CSimultaneousAIsAI", "CWaitAI",
                                         "CPatrolFormationAI"));

} // namespace
