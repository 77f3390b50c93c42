// Indentation tabs are written lazily; every stream kind must still get the
// same bytes, and positions must count the tabs.

#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/FileHandle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ReadDiskFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A sequence of the text calls that mixes every case: a take-back right after
// a line, one after other text, positions read in between, a close while indented.
void WriteSample(CFileHandle& file, int32_t* positions)
{
  file.WriteLine("Root");
  file.WriteLine("{");
  file.Indent();
  positions[0] = file.Tell();
  file.WriteLine("A=1");
  file.WriteLine("Block");
  file.WriteLine("{");
  file.Indent();
  file.WriteText("B=");
  file.WriteLine("2");
  file.Unindent();
  file.WriteLine("}");
  positions[1] = file.Tell();
  file.Unindent();
  file.WriteLine("}");
  file.Indent();
  file.Indent();
  positions[2] = file.Tell();
  file.WriteText("x");
  file.Unindent(); // takes back the "x", as it always has
  file.WriteLine("");
  file.Indent();
}

TEST(TextIndentTest, DiskAndMemoryGetTheSameBytesAndPositions)
{
  const auto path = std::filesystem::temp_directory_path() / "tavrel_indent_test.txt";
  int32_t diskPositions[3];
  int32_t memoryPositions[3];
  {
    CFileHandle disk;
    ASSERT_TRUE(disk.Open(path.c_str(), 0x20 | 3));
    WriteSample(disk, diskPositions);
  }
  CFileHandle memory;
  memory.AttachStream(new CMemoryStream(), 3);
  WriteSample(memory, memoryPositions);
  // A closed file ends with its last line: the tabs of a line that never
  // comes are not written. The memory stream, looked at while still open,
  // has them due.
  const std::string expected = "Root\r\n{\r\n\tA=1\r\n\tBlock\r\n\t{\r\n\t\tB=2\r\n\t}\r\n}\r\n\t\t\r\n";
  EXPECT_EQ(ContentOf(memory), expected + "\t\t");
  EXPECT_EQ(ReadDiskFile(path), expected);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(diskPositions[i], memoryPositions[i]) << i;
  EXPECT_EQ(memoryPositions[0], 10);
  EXPECT_EQ(memoryPositions[2], static_cast<int32_t>(expected.find("}\r\n}\r\n") + 8));
  std::filesystem::remove(path);
}

TEST(TextIndentTest, ObjectTextOnDiskEqualsObjectTextInMemory)
{
  CTestNode root;
  root.ResetProperties();
  root.m_name = "root";
  auto* child = new CTestNode();
  child->ResetProperties();
  child->m_name = "child";
  root.m_child.Reset(child);
  root.m_target.Set(child);
  const auto path = std::filesystem::temp_directory_path() / "tavrel_indent_object.txt";
  {
    CTextObjectFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x20 | 3, false));
    WriteObjectText(&root, file);
  }
  EXPECT_EQ(ReadDiskFile(path), ObjectToText(&root, true));
  std::filesystem::remove(path);
}
} // namespace
