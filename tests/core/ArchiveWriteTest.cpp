#include "core/ArchiveTree.h"
#include "core/Compression.h"
#include "core/FileHandle.h"
#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

class ArchiveWriting : public CFileTest
{
protected:
  // Data/Pack.zip made by zip -0 (with its extra fields), mounted as a folder archive.
  void MakePack()
  {
    WriteFile("src/first.txt", std::string(3000, 'f'));
    WriteFile("src/second.txt", "second");
    WriteFile("src/Middle/third.bin", std::string(70000, '\x03'));
    WriteFile("src/fourth.txt", "fourth member");
    WriteFile("src/last.txt", "the last one");
    std::filesystem::create_directories("Data");
    ASSERT_TRUE(Run("cd src && zip -0 -r ../Data/Pack.zip first.txt second.txt Middle fourth.txt last.txt"));
    for (const char* name : {"first.txt", "second.txt", "Middle/third.bin", "fourth.txt", "last.txt"}) {
      m_expected[name] = ReadFile(std::string("src/") + name);
    }
    MountArchives("Data", true, false);
    ASSERT_TRUE(AreArchivesMounted());
  }

  void Rewrite(const std::string& member, const std::string& content)
  {
    CFileHandle handle;
    ASSERT_TRUE(handle.Open(("Pack/" + member).c_str(), kOpenCreate | kOpenWrite));
    ASSERT_EQ(handle.Write(content.data(), static_cast<std::uint32_t>(content.size())), content.size());
    handle.Close();
    m_expected[member] = content;
  }

  void ExpectArchiveSound()
  {
    EXPECT_TRUE(Run("unzip -t Data/Pack.zip"));
    for (const auto& [name, content] : m_expected) {
      EXPECT_EQ(Capture("unzip -p Data/Pack.zip '" + name + "'"), content) << name;
      EXPECT_EQ(ReadThroughHandle(("Pack/" + name).c_str()), content) << name;
    }
  }

  std::map<std::string, std::string> m_expected;
};

TEST_F(ArchiveWriting, RewritingFirstMiddleAndLastKeepsTheArchiveSound)
{
  MakePack();
  Rewrite("first.txt", "short first");
  ExpectArchiveSound();
  Rewrite("Middle/third.bin", std::string(100000, 'M'));
  ExpectArchiveSound();
  Rewrite("last.txt", "");
  ExpectArchiveSound();
  // The file ends right after the new end record.
  const std::string bytes = ReadFile("Data/Pack.zip");
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), std::string("PK\x05\x06", 4));
}

TEST_F(ArchiveWriting, SecondRewriteWhileAMemberIsOpenGoesToTheDisk)
{
  MakePack();
  CFileHandle reader;
  ASSERT_TRUE(reader.Open("Pack/second.txt", kOpenRead));
  CFileHandle writer;
  EXPECT_FALSE(writer.Open("Pack/fourth.txt", kOpenCreate | kOpenWrite)); // no archive stream, no disk folder
  reader.Close();
  EXPECT_TRUE(writer.Open("Pack/fourth.txt", kOpenCreate | kOpenWrite));
  writer.WriteText("rewritten");
  writer.Close();
  m_expected["fourth.txt"] = "rewritten";
  ExpectArchiveSound();
}

// The directory records the rewrite with its final size and CRC, whether the
// reader of another member closes before or after the writer.
TEST_F(ArchiveWriting, RewriteIsRecordedWhoeverClosesLast)
{
  MakePack();
  for (const bool readerClosesFirst : {true, false}) {
    SCOPED_TRACE(readerClosesFirst);
    CFileHandle writer;
    ASSERT_TRUE(writer.Open("Pack/fourth.txt", kOpenCreate | kOpenWrite));
    writer.WriteText("part one, ");
    CFileHandle reader;
    ASSERT_TRUE(reader.Open("Pack/second.txt", kOpenRead));
    if (readerClosesFirst) {
      reader.Close();
    }
    writer.WriteText(std::string(5000, 'w').c_str());
    EXPECT_TRUE(writer.Close());
    reader.Close();
    m_expected["fourth.txt"] = "part one, " + std::string(5000, 'w');
    ExpectArchiveSound();
  }
}

TEST_F(ArchiveWriting, RewriteKeepsTheAlternativeEndSignature)
{
  MakePack();
  UnmountArchives();
  std::string bytes = ReadFile("Data/Pack.zip");
  bytes.replace(bytes.size() - 22, 4, std::string("\x51\x5A\x05\x06", 4));
  WriteFile("Data/Pack.zip", bytes);
  MountArchives("Data", true, false);
  Rewrite("second.txt", "2");
  bytes = ReadFile("Data/Pack.zip");
  EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), std::string("\x51\x5A\x05\x06", 4));
  EXPECT_EQ(ReadThroughHandle("Pack/second.txt"), "2");
  EXPECT_EQ(ReadThroughHandle("Pack/Middle/third.bin"), m_expected["Middle/third.bin"]);
}

TEST_F(ArchiveWriting, AppendingAMemberByArchiveAndMemberName)
{
  MakePack();
  UnmountArchives();
  CFileHandle handle;
  // Only names the program built itself may append.
  EXPECT_FALSE(handle.Open("Data/Pack.zip;New.txt", kOpenCreate | kOpenWrite));
  ASSERT_TRUE(handle.Open("Data/Pack.zip;New.txt", kOpenCreate | kOpenWrite | kOpenAsIs));
  handle.WriteText("tiny");
  EXPECT_EQ(handle.GetSize(), 4); // nothing of the old directory is left behind the data
  handle.Close();
  const std::string bytes = ReadFile("Data/Pack.zip");
  EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), std::string("\x51\x5A\x05\x06", 4));
  MountArchives("Data", true, false);
  EXPECT_EQ(ReadThroughHandle("Pack/New.txt"), "tiny");
  for (const auto& [name, content] : m_expected) {
    EXPECT_EQ(ReadThroughHandle(("Pack/" + name).c_str()), content) << name;
  }
  // An archive whose end record is not the last 22 bytes cannot be appended to.
  UnmountArchives();
  WriteFile("Commented.zip", bytes + "comment");
  EXPECT_FALSE(handle.Open("Commented.zip;x.txt", kOpenCreate | kOpenWrite | kOpenAsIs));
}

// How much the disk lets the archive hold, from its size before and after a
// write that went through.
struct SArchiveRoom {
  const char* name;
  std::uint64_t (*room)(std::uint64_t before, std::uint64_t after);
};

const SArchiveRoom kArchiveRooms[] = {
    {"NewDataDoesNotFit", [](std::uint64_t before, std::uint64_t) { return before; }},
    {"EndRecordCutShort", [](std::uint64_t, std::uint64_t after) { return after - 1; }},
};

void PrintTo(const SArchiveRoom& room, std::ostream* out)
{
  *out << room.name;
}

// Writes a member through a handle opened by the name; what Close answers.
bool WriteMember(const char* name, std::uint32_t flags, const std::string& content)
{
  CFileHandle handle;
  if (!handle.Open(name, flags)) {
    ADD_FAILURE() << "cannot open " << name;
    return false;
  }
  handle.Write(content.data(), static_cast<std::uint32_t>(content.size()));
  return handle.Close();
}

class ArchiveWriteFailure : public ArchiveWriting
{
protected:
  // Writes the member on a disk that lets the archive hold only what the room
  // allows, learnt from a write that went through and was undone.
  bool WriteOnFullDisk(const char* name, std::uint32_t flags, const SArchiveRoom& room)
  {
    const std::string content(5000, 'n');
    const std::string before = ReadFile("Data/Pack.zip");
    EXPECT_TRUE(WriteMember(name, flags, content));
    const std::uint64_t after = std::filesystem::file_size("Data/Pack.zip");
    const bool mounted = AreArchivesMounted();
    UnmountArchives();
    WriteFile("Data/Pack.zip", before);
    if (mounted) {
      MountArchives("Data", true, false);
    }
    CFileSizeLimitScope full(room.room(before.size(), after));
    return WriteMember(name, flags, content);
  }
};

class ArchiveRewriteFailure : public ArchiveWriteFailure,
                              public testing::WithParamInterface<std::tuple<std::string, SArchiveRoom>>
{
};

TEST_P(ArchiveRewriteFailure, CloseReportsWhatDidNotReachTheDisk)
{
  const auto& [member, room] = GetParam();
  MakePack();
  EXPECT_FALSE(WriteOnFullDisk(("Pack/" + member).c_str(), kOpenCreate | kOpenWrite, room));
}

// The first member moves the others before it is written; the last does not.
INSTANTIATE_TEST_SUITE_P(MembersAndRooms, ArchiveRewriteFailure,
                         testing::Combine(testing::Values(std::string("first.txt"), std::string("last.txt")),
                                          testing::ValuesIn(kArchiveRooms)),
                         [](const testing::TestParamInfo<ArchiveRewriteFailure::ParamType>& info) {
                           std::string member = std::get<0>(info.param);
                           member.resize(member.find('.'));
                           return member + "_" + std::get<1>(info.param).name;
                         });

class ArchiveAppendFailure : public ArchiveWriteFailure, public testing::WithParamInterface<SArchiveRoom>
{
};

TEST_P(ArchiveAppendFailure, CloseReportsWhatDidNotReachTheDisk)
{
  MakePack();
  UnmountArchives();
  EXPECT_FALSE(WriteOnFullDisk("Data/Pack.zip;New.txt", kOpenCreate | kOpenWrite | kOpenAsIs, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rooms, ArchiveAppendFailure, testing::ValuesIn(kArchiveRooms),
                         [](const testing::TestParamInfo<SArchiveRoom>& info) { return info.param.name; });

TEST(BufferCompression, RoundTripAndExactLengths)
{
  std::string data;
  for (int i = 0; i < 50000; ++i) {
    data += static_cast<char>('a' + i % 7);
  }
  std::uint8_t* packed = nullptr;
  const std::uint32_t packedLength = CompressBuffer(&packed, data.data(), static_cast<std::uint32_t>(data.size()));
  ASSERT_GT(packedLength, 0u);
  EXPECT_LT(packedLength, data.size());
  std::uint8_t* raw = nullptr;
  ASSERT_TRUE(UncompressBuffer(&raw, static_cast<std::uint32_t>(data.size()), packed, packedLength));
  EXPECT_EQ(std::memcmp(raw, data.data(), data.size()), 0);
  std::free(raw);
  // A stored raw length that is too large or too small is a failure.
  EXPECT_FALSE(UncompressBuffer(&raw, static_cast<std::uint32_t>(data.size()) + 1, packed, packedLength));
  std::free(raw);
  EXPECT_FALSE(UncompressBuffer(&raw, static_cast<std::uint32_t>(data.size()) - 1, packed, packedLength));
  std::free(raw);
  EXPECT_FALSE(UncompressBuffer(&raw, 100, "not zlib at all", 15));
  std::free(raw);
  std::free(packed);
  // Incompressible data fits too: the output is sized with compressBound.
  std::string noise(4096, '\0');
  std::uint32_t state = 1;
  for (char& c : noise) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  EXPECT_GT(CompressBuffer(&packed, noise.data(), static_cast<std::uint32_t>(noise.size())), noise.size());
  std::free(packed);
  EXPECT_GT(CompressBuffer(&packed, "", 0), 0u);
  std::free(packed);
}

} // namespace
