#include "ObjectTestClasses.h"
#include "kit/core/LineEndStyles.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassRegistry.h"
#include "core/FileHandle.h"
#include "core/TextObjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ReadWholeFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ObjectTextTest, WritesTheExactLayout)
{
  CTestDerived object;
  object.ResetProperties();
  EXPECT_EQ(ObjectToText(&object), "CTestDerived\r\n{\r\n\tCount=7\r\n\tName=nobody\r\n\tSpeed=1.5\r\n}\r\n");
  CTestAbstract* none = nullptr;
  (void)none;
  CTestNode node;
  node.ResetProperties();
  EXPECT_EQ(ObjectToText(&node),
            "CTestNode\r\n{\r\n\tName=\r\n\tTarget=\r\n\tChild=\r\n\tChildren=Array\r\n\t{\r\n\t\tArray "
            "Count=0\r\n\t}\r\n\tTargets=Array\r\n\t{\r\n\t\tItem Count=0\r\n\t}\r\n}\r\n");
}

// An object with a child, a note, a resized array and a per-name value: the
// kinds whose text form has blocks of its own.
void FillSample(CTestAllKinds& object)
{
  object.ResetProperties();
  object.m_child.Reset(new CTestDerived());
  object.m_child->ResetProperties();
  object.m_child->m_name = "inner";
  object.m_note.Set("note");
  static_cast<CArrayProperty*>(CTestAllKinds::GetStaticClassInfo()->FindProperty("Numbers"))
      ->Resize(PropertyTarget(&object), 3);
  object.m_numbers[1] = 77;
  object.m_perGreek[2] = "third";
}

TEST(ObjectTextTest, WriteReadWriteGivesTheSameBytes)
{
  CTestAllKinds object;
  FillSample(object);
  object.m_embedded.m_count = 12;
  const std::string first = ObjectToText(&object);
  CTestAllKinds copy;
  ObjectFromText(&copy, first);
  EXPECT_EQ(ObjectToText(&copy), first);
  EXPECT_EQ(copy.m_numbers.GetCount(), 3u);
  EXPECT_EQ(copy.m_numbers[1], 77);
  EXPECT_EQ(copy.m_perGreek[2], "third");
  EXPECT_EQ(copy.m_embedded.m_count, 12);
  ASSERT_NE(copy.m_child.Get(), nullptr);
  EXPECT_EQ(copy.m_child->GetClassInfo(), CTestDerived::GetStaticClassInfo());
  EXPECT_EQ(copy.m_child->m_name, "inner");
  EXPECT_EQ(CompareObjects(&object, &copy), 0);
  copy.m_int = 1;
  EXPECT_EQ(CompareObjects(&object, &copy), 1);
}

// Files saved by an editor keep the objects they hold, whatever line ends it
// gave them, read from memory or from disk; writing puts back CR LF.
TEST(ObjectTextTest, EveryLineEndStyleReadsTheSameObjects)
{
  CTestAllKinds object;
  FillSample(object);
  const std::string written = ObjectToText(&object);
  const auto path = std::filesystem::temp_directory_path() / "tavrel_line_ends.txt";
  for (const SLineEndStyle& style : AllLineEndStyles()) {
    SCOPED_TRACE(style.title);
    const std::string text = WithLineEnds(written, style);
    CTestAllKinds fromMemory;
    ObjectFromText(&fromMemory, text);
    EXPECT_EQ(CompareObjects(&object, &fromMemory), 0);
    EXPECT_EQ(ObjectToText(&fromMemory), written);

    std::ofstream(path, std::ios::binary) << text;
    TOwned<CPersistentObject> fromDisk(LoadObjectFile(path.c_str(), 0, false));
    ASSERT_NE(fromDisk.get(), nullptr);
    ASSERT_EQ(fromDisk->GetClassInfo(), CTestAllKinds::GetStaticClassInfo());
    EXPECT_EQ(CompareObjects(&object, fromDisk.get()), 0);
  }
  std::filesystem::remove(path);
}

TEST(ObjectTextTest, ReaderToleratesWhatWritersNeverProduce)
{
  CTestDerived object;
  // No class-name line, lower-case keys, blank and junk lines, a blank before
  // "=" (an unknown key), a value with a leading blank, a scoped key.
  ObjectFromText(&object, "{\r\n\r\n\t\t\r\nno equals here\r\ncount=3\r\nSpeed =9\r\nName= x\r\n"
                          "CTestDerived::Speed=2.5\r\n}\r\nCount=99\r\n");
  EXPECT_EQ(object.m_count, 3);
  EXPECT_EQ(object.m_name, " x");
  EXPECT_EQ(object.m_speed, 2.5f);
}

TEST(ObjectTextTest, UnknownKeysSkipTheirBlocks)
{
  CTestBase object;
  ObjectFromText(&object,
                 "CTestBase\r\n{\r\n\tRetired=CSomething\r\n\t{\r\n\t\tInner=1\r\n\t\tDeep=Array\r\n\t\t{\r\n\t\t}\r\n"
                 "\t}\r\n\tPlain=5\r\n\tCount=4\r\n}\r\n");
  EXPECT_EQ(object.m_count, 4);
  CTestRenamed renamed;
  ObjectFromText(&renamed, "COldRenamed\r\n{\r\n\tOld Count=3\r\n}\r\n");
  EXPECT_EQ(renamed.m_count, 30);
}

TEST(ObjectTextTest, EndOfDataBeforeTheBraceKeepsWhatWasRead)
{
  CTestDerived object;
  ObjectFromText(&object, "CTestDerived\r\n{\r\n\tCount=3\r\n\tSpeed=2");
  EXPECT_EQ(object.m_count, 3);
  EXPECT_EQ(object.m_speed, 2.0f); // a memory stream gives its last line without CR
  EXPECT_EQ(object.m_name, "nobody");
  ObjectFromText(&object, "");
  EXPECT_EQ(object.m_count, 7);
}

TEST(ObjectTextTest, OwnedObjectsAreReplacedClearedOrReadAgain)
{
  CTestNode node;
  ObjectFromText(&node, "CTestNode\r\n{\r\n\tChild=CTestNode\r\n\t{\r\n\t\tName=first\r\n\t}\r\n}\r\n");
  ASSERT_NE(node.m_child.Get(), nullptr);
  CPersistentObject* held = node.m_child.GetObject();
  auto* property = CTestNode::GetStaticClassInfo()->FindProperty("Child");
  // The same class again: the same object, reset and read again.
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf("{\r\nName=second\r\n}\r\n"), 4, true);
  property->ParseText(PropertyTarget(&node), "ctestnode", &file);
  EXPECT_EQ(node.m_child.GetObject(), held);
  EXPECT_EQ(node.m_child->m_name, "second");
  property->ParseText(PropertyTarget(&node), "", &file);
  EXPECT_EQ(node.m_child.GetObject(), nullptr);
}

TEST(ObjectTextTest, UnknownNestedClassIsFatalAndNamesTheFile)
{
  const auto path = std::filesystem::temp_directory_path() / "tavrel_unknown_class.txt";
  std::ofstream(path, std::ios::binary) << "CTestNode\r\n{\r\n\tChild=CNoSuchThing\r\n\t{\r\n\t}\r\n}\r\n";
  EXPECT_EXIT(LoadObjectFile(path.c_str(), 0x20, false), testing::ExitedWithCode(255),
              "\"CNoSuchThing\" is an ABC class.  Problem may be in \".*tavrel_unknown_class.txt\"");
  std::filesystem::remove(path);
}

TEST(ObjectTextTest, LoadAndSaveObjectFiles)
{
  // Relative names: they are looked up under the base folder, as data files are.
  const std::filesystem::path folder = "tavrel_object_files_test";
  std::filesystem::create_directories(folder);
  const auto path = folder / "object.txt";
  // A file in a layout of its own: loading with rewrite puts it in the writer's layout.
  std::ofstream(path, std::ios::binary) << "TestDerived\r\n{\r\nspeed=3\r\n}";
  TOwned<CPersistentObject> loaded(LoadObjectFile(path.c_str(), 0, true));
  ASSERT_NE(loaded.get(), nullptr);
  ASSERT_EQ(loaded->GetClassInfo(), CTestDerived::GetStaticClassInfo());
  EXPECT_EQ(static_cast<CTestDerived*>(loaded.get())->m_speed, 3.0f);
  const std::string rewritten = ReadWholeFile(path);
  EXPECT_EQ(rewritten, "CTestDerived\r\n{\r\n\tCount=7\r\n\tName=nobody\r\n\tSpeed=3\r\n}\r\n");

  // Saving an unchanged object touches nothing.
  const auto old = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, old - std::chrono::hours(1));
  const auto before = std::filesystem::last_write_time(path);
  EXPECT_TRUE(SaveObjectFile(loaded.get(), path.c_str(), 0));
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
  static_cast<CTestDerived*>(loaded.get())->m_count = 8;
  EXPECT_TRUE(SaveObjectFile(loaded.get(), path.c_str(), 0));
  EXPECT_NE(ReadWholeFile(path), rewritten);
  EXPECT_FALSE(SaveObjectFile(loaded.get(), (folder / "missing" / "x.txt").c_str(), 0));
  EXPECT_EQ(LoadObjectFile((folder / "none.txt").c_str(), 0, false), nullptr);
  std::filesystem::remove_all(folder);
}

TEST(ObjectTextTest, DeepNestingIsSkippedNotRecursed)
{
  std::string text = "CTestNode\r\n{\r\n";
  for (int i = 0; i < 5000; ++i)
    text += "Child=CTestNode\r\n{\r\n";
  CTestNode node;
  ObjectFromText(&node, text);
  int depth = 0;
  for (CTestNode* n = &node; n; n = n->m_child.Get())
    ++depth;
  EXPECT_LT(depth, 300);
}
} // namespace

namespace
{
// Damaged texts: each reads without touching memory it does not own (the
// sanitizers watch) and keeps what came before the damage.
TEST(ObjectTextDamageTest, DamagedTextsReadSafely)
{
  const std::string longLine(3000, 'x');
  const std::string damaged[] = {
      "CTestNode\r\n{\r\n\tName=a\r\n\tChild=CTestNode\r\n\t{\r\n\t\tName=b\r\n",       // unterminated blocks
      "CTestNode\r\n{\r\n\tName=a\r\n\tChildren=Array\r\n\t{\r\n\t\tArray Count=1\r\n", // array never closed
      "CTestNode\r\n{\r\n\tName=a\r\n\tTargets=Array\r\n\t{\r\n\t\tItem Count=2\r\n\t\tTarget=0x5\r\n"
      "\t\tTarget=0x6\r\n\t\tTarget=0x7\r\n\t}\r\n}\r\n",                                    // more items than counted
      "CTestNode\r\n{\r\n\tName=a\r\n\tName=" + longLine + "\r\n\tName=b\r\n}\r\n",          // line over 1023
      "CTestNode\r\n{\r\n\tReferenced Object List Location=0xFFFFFFF0\r\n\tName=a\r\n}\r\n", // list beyond the end
      "CTestNode\r\n{\r\n\tReferenced Object List Location=0x0\r\n\tName=a\r\n}\r\n",        // list at the start
      "CTestNode\r\n{\r\n\tName=a\r\n\tTarget=(CTestNode)\r\n\tTarget=0x\r\n\tTarget=99999999999999999999\r\n}\r\n",
      "CTestNode\r\n{\r\n\tName=a\r\n\tChildren=Array\r\n\t{\r\n\t\tArray Count=-3\r\n\t}\r\n}\r\n",
      "CTestNode\r\n{\r\n\tName=a\r\n\tUnknown=CThing\r\n\t{\r\n\t\t{\r\n", // unknown block never closed
      "CTestNode\r\n{\r\n\tName=a\r\n}\r\nReferenced Objects\r\n{\r\n\t99999999\r\n",
  };
  for (const std::string& text : damaged) {
    for (bool references : {false, true}) {
      CTestNode node;
      ObjectFromText(&node, text, references);
      EXPECT_EQ(node.m_name, "a") << text.substr(0, 80);
    }
  }
}
} // namespace
