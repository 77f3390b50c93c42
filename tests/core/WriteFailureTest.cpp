// Writers report a write that is refused or cut short, and a close that cannot
// store the bytes still buffered, instead of answering success.

#include "ObjectTestClasses.h"
#include "core/FileHandle.h"
#include "core/ObjectProperties.h"
#include "core/Property.h"
#include "core/ReplacingFileStream.h"
#include "core/SettingsFile.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/LimitedStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

namespace
{

// ---------------------------------------------------------------------------
// The handle over a stream that takes only so many bytes

struct SHandleWrite {
  const char* name;
  void (*write)(CFileHandle& handle);
};

const SHandleWrite kHandleWrites[] = {
    {"Block", [](CFileHandle& handle) { handle.Write("0123456789", 10); }},
    {"TypedValues", [](CFileHandle& handle) { handle.WriteInt8(1).WriteInt32(2).WriteInt64(3); }},
    {"CountedString", [](CFileHandle& handle) { handle.WriteCountedString("name"); }},
    {"SingleByte", [](CFileHandle& handle) { handle.PutByte(7); }},
    // The tab of the indented line is written late, when the next text comes.
    {"IndentedLines",
     [](CFileHandle& handle) {
       handle.WriteLine("{");
       handle.Indent();
       handle.WriteLine("a=1");
       handle.Unindent();
       handle.WriteLine("}");
     }},
};

struct SHandleOutcome {
  std::uint32_t size = 0;
  bool writeFailed = false;
  bool closed = false;
};

SHandleOutcome WriteThrough(const SHandleWrite& kind, std::uint32_t budget, bool closeFails)
{
  CFileHandle handle;
  handle.AttachStream(new CLimitedStream(budget, closeFails), kOpenCreate | kOpenWrite);
  kind.write(handle);
  SHandleOutcome outcome;
  outcome.size = static_cast<std::uint32_t>(handle.GetSize());
  outcome.writeFailed = handle.HasWriteFailed();
  outcome.closed = handle.Close();
  return outcome;
}

void PrintTo(const SHandleWrite& write, std::ostream* out)
{
  *out << write.name;
}

class HandleWriteFailure : public testing::TestWithParam<SHandleWrite>
{
};

TEST_P(HandleWriteFailure, EveryCutAndAFailedCloseAreReported)
{
  const SHandleOutcome whole = WriteThrough(GetParam(), UINT32_MAX, false);
  EXPECT_FALSE(whole.writeFailed);
  EXPECT_TRUE(whole.closed);
  ASSERT_GT(whole.size, 0u);
  for (std::uint32_t budget = 0; budget < whole.size; ++budget) {
    const SHandleOutcome cut = WriteThrough(GetParam(), budget, false);
    EXPECT_TRUE(cut.writeFailed) << "bytes taken: " << budget;
    EXPECT_FALSE(cut.closed) << "bytes taken: " << budget;
  }
  const SHandleOutcome unflushed = WriteThrough(GetParam(), UINT32_MAX, true);
  EXPECT_FALSE(unflushed.writeFailed);
  EXPECT_FALSE(unflushed.closed);
}

INSTANTIATE_TEST_SUITE_P(Writes, HandleWriteFailure, testing::ValuesIn(kHandleWrites),
                         [](const testing::TestParamInfo<SHandleWrite>& info) { return info.param.name; });

TEST(FileHandleWrites, AFailureBelongsToTheFileItHappenedIn)
{
  CFileHandle handle;
  EXPECT_EQ(handle.Write("x", 1), 0u); // closed: nothing can be stored
  EXPECT_TRUE(handle.HasWriteFailed());
  EXPECT_FALSE(handle.Close());
  EXPECT_TRUE(handle.Close()); // reported once

  handle.AttachStream(new CLimitedStream(0), kOpenCreate | kOpenWrite);
  handle.WriteText("lost");
  EXPECT_TRUE(handle.HasWriteFailed());
  handle.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
  EXPECT_FALSE(handle.HasWriteFailed());
  handle.WriteText("kept");
  EXPECT_TRUE(handle.Close());
}

// ---------------------------------------------------------------------------
// Writers of whole disk files on a disk that fills up

// Each writer writes a file of about the size asked for; a writer with a
// source makes it first, before the disk is limited.
struct SDiskWriter {
  const char* name;
  const char* output;
  void (*prepare)(std::uint32_t size);
  bool (*write)(std::uint32_t size);
};

bool WriteWhole(std::uint32_t size)
{
  const std::string content(size, 'w');
  return WriteFileWhole("whole.bin", content.data(), size);
}

void WriteCopySource(std::uint32_t size)
{
  std::ofstream("source.bin", std::ios::binary) << std::string(size, 'c');
}

bool CopyByName(std::uint32_t)
{
  return CopyFileByName("source.bin", 0, "copy.bin", 0, nullptr);
}

// The numbers array makes the text long: one line per number.
bool SaveObject(std::uint32_t size)
{
  CTestAllKinds object;
  object.ResetProperties();
  static_cast<CArrayProperty*>(CTestAllKinds::GetStaticClassInfo()->FindProperty("Numbers"))
      ->Resize(PropertyTarget(&object), size / 16);
  return SaveObjectFile(&object, "object.txt", 0);
}

bool WriteSetting(std::uint32_t size)
{
  return WriteSettingString("settings.ini", "Writes", "Key", std::string(size, 's').c_str());
}

const SDiskWriter kDiskWriters[] = {
    {"WriteFileWhole", "whole.bin", nullptr, &WriteWhole},
    {"CopyFileByName", "copy.bin", &WriteCopySource, &CopyByName},
    {"SaveObjectFile", "object.txt", nullptr, &SaveObject},
    {"WriteSettingString", "settings.ini", nullptr, &WriteSetting},
};

// How much of a file of the given size the disk takes. A small file waits in
// the runtime's buffer until the close writes it.
struct SDiskFailure {
  const char* name;
  std::uint32_t size;
  std::uint64_t (*room)(std::uint64_t fileSize);
};

const SDiskFailure kDiskFailures[] = {
    {"SmallFileNothingFits", 100, [](std::uint64_t) { return std::uint64_t(0); }},
    {"SmallFileLastByteMissing", 100, [](std::uint64_t fileSize) { return fileSize - 1; }},
    {"NothingFits", 200000, [](std::uint64_t) { return std::uint64_t(0); }},
    {"DiskFillsMidway", 200000, [](std::uint64_t fileSize) { return fileSize / 2; }},
    {"LastByteMissing", 200000, [](std::uint64_t fileSize) { return fileSize - 1; }},
};

void PrintTo(const SDiskWriter& writer, std::ostream* out)
{
  *out << writer.name;
}

void PrintTo(const SDiskFailure& failure, std::ostream* out)
{
  *out << failure.name;
}

class DiskWriteFailure : public CFileTest, public testing::WithParamInterface<std::tuple<SDiskWriter, SDiskFailure>>
{
};

TEST_P(DiskWriteFailure, WriterAnswersFalse)
{
  const auto& [writer, failure] = GetParam();
  if (writer.prepare != nullptr) {
    writer.prepare(failure.size);
  }
  // With room on the disk the write goes through and tells the file's size.
  ASSERT_TRUE(writer.write(failure.size));
  const std::uint64_t fileSize = std::filesystem::file_size(writer.output);
  std::filesystem::remove(writer.output);
  CFileSizeLimitScope full(failure.room(fileSize));
  EXPECT_FALSE(writer.write(failure.size));
}

INSTANTIATE_TEST_SUITE_P(WritersAndFailures, DiskWriteFailure,
                         testing::Combine(testing::ValuesIn(kDiskWriters), testing::ValuesIn(kDiskFailures)),
                         [](const testing::TestParamInfo<DiskWriteFailure::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

using SettingsWriteFailure = CFileTest;

TEST_F(SettingsWriteFailure, FailedWriteKeepsTheFileAsItWas)
{
  const std::string before = "[Video]\r\nWidth=640\r\n";
  WriteFile("settings.ini", before);
  {
    CFileSizeLimitScope full(before.size());
    EXPECT_FALSE(WriteSettingInt("settings.ini", "Video", "Height", 480));
  }
  EXPECT_EQ(ReadFile("settings.ini"), before);
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor("settings.ini")));
}

} // namespace
