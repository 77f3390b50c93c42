// Whole-file writers replace their file only with a whole new one: a process
// killed in the middle of a save, or a disk that fills up, leaves the old file
// as it was, and a failure leaves no temporary file behind.

#include "ObjectTestClasses.h"
#include "core/FileHandle.h"
#include "core/ObjectProperties.h"
#include "core/Property.h"
#include "core/ReplacingFileStream.h"
#include "core/SettingsFile.h"
#include "core/TextObjectFile.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// A writer of one file; version picks one of two contents, so that the old
// and the new file can be told apart and each compared whole.
struct SWholeFileWriter {
  const char* name;
  const char* output;
  bool (*write)(int version, std::uint32_t size);
};

bool WriteWhole(int version, std::uint32_t size)
{
  const std::string content(size, static_cast<char>('a' + version));
  return WriteFileWhole("whole.bin", content.data(), size);
}

// The numbers array makes the text long: one line per number.
bool SaveObject(int version, std::uint32_t size)
{
  CTestAllKinds object;
  object.ResetProperties();
  object.m_int = version;
  static_cast<CArrayProperty*>(CTestAllKinds::GetStaticClassInfo()->FindProperty("Numbers"))
      ->Resize(PropertyTarget(&object), size / 16);
  for (std::uint32_t i = 0; i < object.m_numbers.GetCount(); ++i) {
    object.m_numbers[i] = version * 1000 + static_cast<std::int32_t>(i % 1000);
  }
  return SaveObjectFile(&object, "object.txt", 0);
}

bool CopyByName(int version, std::uint32_t size)
{
  const std::string source = "source" + std::to_string(version) + ".bin";
  if (!std::filesystem::exists(source)) {
    return false;
  }
  (void)size;
  return CopyFileByName(source.c_str(), 0, "copy.bin", 0, nullptr);
}

bool WriteSetting(int version, std::uint32_t size)
{
  return WriteSettingString("settings.ini", "Writes", "Key",
                            std::string(size, static_cast<char>('a' + version)).c_str());
}

const SWholeFileWriter kWriters[] = {
    {"WriteFileWhole", "whole.bin", &WriteWhole},
    {"SaveObjectFile", "object.txt", &SaveObject},
    {"CopyFileByName", "copy.bin", &CopyByName},
    {"WriteSettingString", "settings.ini", &WriteSetting},
};

void PrintTo(const SWholeFileWriter& writer, std::ostream* out)
{
  *out << writer.name;
}

class WholeFileReplace : public CFileTest, public testing::WithParamInterface<SWholeFileWriter>
{
protected:
  // Writes both versions once and keeps their bytes; the file ends as version 0.
  void MakeVersions(std::uint32_t size)
  {
    const SWholeFileWriter& writer = GetParam();
    WriteFile("source0.bin", std::string(size, 'x'));
    WriteFile("source1.bin", std::string(size, 'y'));
    for (int version : {1, 0}) {
      ASSERT_TRUE(writer.write(version, size));
      m_versions[version] = ReadFile(writer.output);
    }
    ASSERT_NE(m_versions[0], m_versions[1]);
  }

  bool HoldsAWholeVersion() const
  {
    const std::string content = ReadFile(GetParam().output);
    return content == m_versions[0] || content == m_versions[1];
  }

  bool TemporaryExists() const { return std::filesystem::exists(TemporaryPathFor(GetParam().output)); }

  std::string m_versions[2];
};

// Runs the writer in a child process whose files may not grow past limit
// bytes, as on a full disk; the answer is the writer's.
bool WriteInChildWithLimit(const SWholeFileWriter& writer, std::uint32_t size, rlim_t limit)
{
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    fileSize.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
      _exit(2);
    }
    _exit(writer.write(1, size) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "the file size limit could not be set";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(WholeFileReplace, AFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
  constexpr std::uint32_t kSize = 200000;
  MakeVersions(kSize);
  for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(kSize / 2), rlim_t(m_versions[1].size() - 1)}) {
    SCOPED_TRACE(limit);
    EXPECT_FALSE(WriteInChildWithLimit(GetParam(), kSize, limit));
    EXPECT_EQ(ReadFile(GetParam().output), m_versions[0]);
    EXPECT_FALSE(TemporaryExists());
  }
}

// A child saves the two versions in turn without end; it is killed at a
// random moment, and the file must hold one version whole.
TEST_P(WholeFileReplace, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
  constexpr std::uint32_t kSize = 2 * 1024 * 1024;
  constexpr int kRounds = 20;
  MakeVersions(kSize);
  std::mt19937 random(4512);
  int killedMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(started[0]);
      // The parent's clock starts when the saves do.
      if (write(started[1], "s", 1) != 1) {
        _exit(1);
      }
      for (int version = round % 2;; version ^= 1) {
        if (!GetParam().write(version, kSize)) {
          _exit(1);
        }
      }
    }
    close(started[1]);
    char signal = 0;
    ASSERT_EQ(read(started[0], &signal, 1), 1);
    close(started[0]);
    // Every other round waits for a write to be under way, then kills it a
    // little later; the others kill at any moment of the loop.
    if (round % 2 == 0) {
      for (int wait = 0; wait < 100000 && !TemporaryExists(); ++wait) {
        usleep(100);
      }
      usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    } else {
      usleep(std::uniform_int_distribution<useconds_t>(0, 50000)(random));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed in round " << round;
    EXPECT_TRUE(HoldsAWholeVersion()) << "round " << round;
    killedMidWrite += TemporaryExists() ? 1 : 0;
  }
  // The kills must have caught writes in progress, or the test proves nothing.
  EXPECT_GT(killedMidWrite, 0);
  // A temporary left by a killed writer is taken over by the next save.
  ASSERT_TRUE(GetParam().write(1, kSize));
  EXPECT_EQ(ReadFile(GetParam().output), m_versions[1]);
  EXPECT_FALSE(TemporaryExists());
}

// The next save of a file takes over a temporary that a killed save left,
// also when the file already holds what it saves (version 0 here) and no
// byte needs writing.
TEST_P(WholeFileReplace, TheNextSaveLeavesNoTemporaryOfAKilledOne)
{
  constexpr std::uint32_t kSize = 4096;
  MakeVersions(kSize);
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    WriteFile(TemporaryPathFor(GetParam().output), "half a save");
    ASSERT_TRUE(GetParam().write(version, kSize));
    EXPECT_EQ(ReadFile(GetParam().output), m_versions[version]);
    EXPECT_FALSE(TemporaryExists());
  }
}

// The write path's order of system calls, watched with strace in a second run
// of this program: the temporary's bytes are synced before the rename puts
// them under the target's name, and the folder after it, so that a power loss
// never leaves a name over bytes the disk did not store.
constexpr const char* kSyncWriterVariable = "TAVREL_SYNC_TEST_WRITER";

// The child's half: one write by the writer the parent names.
TEST_P(WholeFileReplace, DISABLED_WritesOnceForTheSyncOrder)
{
  const char* name = std::getenv(kSyncWriterVariable);
  if (name == nullptr || std::string_view(name) != GetParam().name) {
    GTEST_SKIP();
  }
  MakeVersions(4096);
}

// The index of the first line at or after from holding every part, or -1.
int FindLine(const std::vector<std::string>& lines, int from, std::initializer_list<std::string_view> parts)
{
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
    bool holdsAll = true;
    for (std::string_view part : parts) {
      holdsAll = holdsAll && lines[i].find(part) != std::string::npos;
    }
    if (holdsAll) {
      return i;
    }
  }
  return -1;
}

TEST_P(WholeFileReplace, SyncsTheBytesBeforeTheRenameAndTheFolderAfter)
{
  if (std::system("strace -V >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is not installed";
  }
  const std::string output = GetParam().output;
  // The child runs the one test whatever shard the parent is; LeakSanitizer
  // cannot run under a tracer, and the child's leaks are the
  // parent's too, which the suite's own run checks.
  const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(kSyncWriterVariable) + "=" + GetParam().name +
                              " strace -f -y -qq -o calls.txt -e trace=fsync,rename,renameat,renameat2 " + "/proc/" +
                              std::to_string(getpid()) +
                              "/exe --gtest_also_run_disabled_tests "
                              "--gtest_filter='Writers/WholeFileReplace.DISABLED_WritesOnceForTheSyncOrder/*' "
                              ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> lines;
  std::ifstream calls("calls.txt");
  for (std::string line; std::getline(calls, line);) {
    lines.push_back(line);
  }
  // MakeVersions writes twice; the second write is checked whole.
  const std::string temporary = TemporaryPathFor(output);
  const int firstRename = FindLine(lines, 0, {"rename", temporary + "\","});
  const int syncedBytes = FindLine(lines, firstRename + 1, {"fsync(", "/" + temporary + ">", "= 0"});
  const int renamed = FindLine(lines, syncedBytes, {"rename", temporary + "\",", output + "\") = 0"});
  const int syncedFolder = FindLine(lines, renamed, {"fsync(", "tavrel-files-", ">) = 0"});
  ASSERT_GE(firstRename, 0) << "no rename of the temporary was seen";
  EXPECT_GE(syncedBytes, 0) << "the temporary's bytes were not synced";
  EXPECT_GT(renamed, syncedBytes) << "the temporary was not renamed after its sync";
  EXPECT_GT(syncedFolder, renamed) << "the folder was not synced after the rename";
  if (syncedFolder >= 0) {
    EXPECT_EQ(lines[syncedFolder].find(temporary), std::string::npos) << lines[syncedFolder];
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, WholeFileReplace, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<SWholeFileWriter>& info) { return info.param.name; });

using DiscardedWrite = CFileTest;

TEST_F(DiscardedWrite, KeepsTheOldFileOrNone)
{
  WriteFile("kept.bin", "old");
  for (const char* name : {"kept.bin", "new.bin"}) {
    CFileHandle handle;
    ASSERT_TRUE(handle.Open(name, kOpenCreate | kOpenWrite));
    handle.WriteText("half a file");
    handle.Discard();
  }
  EXPECT_EQ(ReadFile("kept.bin"), "old");
  EXPECT_FALSE(std::filesystem::exists("new.bin"));
  EXPECT_FALSE(std::filesystem::exists("kept.bin.tmp"));
  EXPECT_FALSE(std::filesystem::exists("new.bin.tmp"));
}

} // namespace
