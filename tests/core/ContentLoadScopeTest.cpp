// Content loaded during play fails its load on the object model's errors
// instead of ending the process; outside a load scope they stay fatal.

#include "core/ContentLoadScope.h"
#include "ObjectTestClasses.h"
#include "core/ClassRegistry.h"
#include "core/PersistentObject.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

// Reads a text object of the given class from memory.
void ReadText(CPersistentObject& object, const std::string& text)
{
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(text.size() + 1));
  std::memcpy(buffer, text.data(), text.size());
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(text.size())), kOpenRead, true);
  ReadObjectText(&object, file);
}

TEST(ContentLoadScope, UnknownClassFailsTheLoadWithOneLine)
{
  CContentLoadScope scope("the map \"Levels/x.qop\"");
  EXPECT_TRUE(CContentLoadScope::IsActive());
  EXPECT_EQ(CClassRegistry::Get().CreateObject("CNoSuchClass\x01\x02"), nullptr);
  EXPECT_EQ(CClassRegistry::Get().CreateObject("CAnotherUnknown"), nullptr);
  ASSERT_TRUE(scope.Failed());
  // The first error explains the load; its name is quoted printable.
  EXPECT_EQ(scope.Describe(), "the map \"Levels/x.qop\" was not loaded: FATAL ERROR!: Tried to new an unknown "
                              "ClassType, or \"CNoSuchClass??\" is an ABC class.  Problem originates in an unknown "
                              "location.");
}

TEST(ContentLoadScope, ObjectOfAnUnknownClassIsSkipped)
{
  CTestAllKinds object;
  object.ResetProperties();
  CContentLoadScope scope("test content");
  ReadText(object, "{\r\nChild=CNoSuchClass\r\n{\r\nCount=5\r\n}\r\nText=after\r\n}\r\n");
  EXPECT_TRUE(scope.Failed());
  EXPECT_EQ(object.m_child.GetObject(), nullptr);
  EXPECT_EQ(object.m_text, "after"); // the reader went on past the skipped block
  EXPECT_NE(scope.GetFailure().find("CNoSuchClass"), std::string::npos);
  EXPECT_EQ(scope.GetFailure().find('\n'), std::string::npos);
}

TEST(ContentLoadScope, AListValueNobodyKnowsFailsTheLoad)
{
  CTestAllKinds object;
  object.ResetProperties();
  CContentLoadScope scope("test content");
  ReadText(object, "{\r\nGreek=Welk\r\n}\r\n");
  ASSERT_TRUE(scope.Failed());
  EXPECT_NE(scope.GetFailure().find("\"Welk\""), std::string::npos);
  EXPECT_EQ(scope.GetFailure().find('\n'), std::string::npos);
}

TEST(ContentLoadScope, InnerScopeTakesItsOwnFailure)
{
  CContentLoadScope outer("outer");
  {
    CContentLoadScope inner("inner");
    EXPECT_EQ(CClassRegistry::Get().CreateObject("CNoSuchClass"), nullptr);
    EXPECT_TRUE(inner.Failed());
  }
  EXPECT_FALSE(outer.Failed());
}

TEST(ContentLoadScopeDeathTest, OutsideAScopeTheErrorStaysFatal)
{
  EXPECT_FALSE(CContentLoadScope::IsActive());
  EXPECT_EXIT(CClassRegistry::Get().CreateObject("CNoSuchClass"), testing::ExitedWithCode(255), "");
}

} // namespace
