/*
 * Checks that stored ZIP archives mount, look up names and read back byte for byte, and that
 * damage ends in a refused archive, a missing member or a reported read. The tests build archives
 * with the zip tool and Python, mount them through MountArchives or straight on the archive tree,
 * and read members through file handles or raw streams. The damage tests patch single fields or
 * bytes of a good archive with small little-endian helpers and mount the result. Mounts and the
 * log sink are shared by the whole process, so the loops unmount at the end of each round.
 */
#include "core/ZipArchive.h"
#include "core/ArchiveTree.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/Stream.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

class ZipArchive : public CFileTest
{
protected:
  // A small tree under src/: text, binary, empty and nested files.
  void MakeSourceTree()
  {
    // The multiplier is odd, so the low byte runs through all 256 values before it repeats. Zero
    // bytes, line ends and bytes above 0x7F are therefore all in the content, and any text
    // conversion on the way would show. At 70000 bytes the member is also longer than a 16-bit
    // length can say.
    std::string binary;
    for (int i = 0; i < 70000; ++i) {
      binary += static_cast<char>((i * 7919) & 0xFF);
    }
    WriteFile("src/a.txt", "alpha\r\n");
    WriteFile("src/Empty.dat", "");
    WriteFile("src/Maps/Level1/Map.txt", "map data");
    WriteFile("src/Music/Track 1.ogg", binary);
    WriteFile("src/Music/Deep/b.ogg", "deep");
  }

  static std::vector<std::string> MemberNames(const std::string& archive)
  {
    // unzip gives one name per line. zip -r also stores an entry for each folder, whose name ends
    // in '/'; those have no bytes to compare and are left out.
    std::istringstream lines(Capture("unzip -Z1 '" + archive + "'"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() != '/') {
        names.push_back(line);
      }
    }
    return names;
  }

  // Every member, read through the file layer, equals what unzip extracts.
  void ExpectMembersMatchUnzip(const std::string& archive)
  {
    const std::vector<std::string> names = MemberNames(archive);
    // The source tree has five files, so a shorter list means that unzip or the producer failed;
    // without this check an empty list would pass with nothing compared. The names are put between
    // single quotes in the shell command, so a member name must not hold one itself.
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
      EXPECT_EQ(ReadThroughHandle(name.c_str()), Capture("unzip -p '" + archive + "' '" + name + "'")) << name;
    }
  }
};

// One way to make Test.ZIP from the src tree. The command is run by the shell in the test's
// folder, and what names it in the trace of a failed check.
struct SProducer {
  const char* what;
  const char* command;
};

TEST_F(ZipArchive, MembersOfEveryStandardProducerReadBackByteIdentical)
{
  MakeSourceTree();
  const std::vector<SProducer> producers = {
      {"zip -0 with its usual extra fields", "cd src && zip -0 -r ../Test.ZIP ."},
      {"zip -0 -X", "cd src && zip -0 -X -r ../Test.ZIP ."},
      {"zip -0 with a comment", "cd src && echo 'an archive comment' | zip -0 -r -z ../Test.ZIP ."},
      {"python zipfile", "python3 -c \"import zipfile,os\n"
                         "z=zipfile.ZipFile('Test.ZIP','w',zipfile.ZIP_STORED)\n"
                         "for r,d,fs in os.walk('src'):\n"
                         "  for f in fs: p=os.path.join(r,f); z.write(p, os.path.relpath(p,'src'))\n"
                         "z.close()\""},
  };
  for (const SProducer& producer : producers) {
    SCOPED_TRACE(producer.what);
    // zip adds to an archive that already exists, so without the removal a later producer's run
    // would keep records written by an earlier one.
    std::filesystem::remove("Test.ZIP");
    ASSERT_TRUE(Run(producer.command));
    MountArchives("Test", false, true);
    ASSERT_TRUE(AreArchivesMounted());
    ExpectMembersMatchUnzip("Test.ZIP");
    // The member is stored as Maps/Level1/Map.txt, so this read passes only if lookup ignores case
    // in folders and file name alike.
    EXPECT_EQ(ReadThroughHandle("maps/level1/MAP.TXT"), "map data");
    // Needed before the next round, since a second MountArchives without an unmount ends the
    // process.
    UnmountArchives();
  }
}

// The sink lambda captures nothing, so the lines it receives go to a variable it can reach by
// name.
std::vector<std::string> g_archiveLog;

void CaptureArchiveLog()
{
  // Lines of an earlier test must go first, because the tests look at entry 0 and at the exact
  // count. The sink stays set until the test passes nullptr to SetContentLogSink.
  g_archiveLog.clear();
  SetContentLogSink([](const char* line) { g_archiveLog.emplace_back(line); });
}

// Members are read as stored: an archive holding a compressed one is refused
// with the reason in the log, and the game goes on without its content.
TEST_F(ZipArchive, DeflatedMemberRefusesTheArchiveAndTheGameGoesOn)
{
  // A run of 5000 equal bytes shrinks well, which makes sure that zip really deflates it; zip
  // stores a file as it is when compression gains nothing.
  WriteFile("src/text.txt", std::string(5000, 'z'));
  ASSERT_TRUE(Run("cd src && zip -9 ../Comp.ZIP text.txt"));
  CaptureArchiveLog();
  MountArchives("Comp", false, true);
  SetContentLogSink(nullptr);
  EXPECT_FALSE(AreArchivesMounted());
  EXPECT_EQ(ReadThroughHandle("text.txt"), "<missing>");
  ASSERT_FALSE(g_archiveLog.empty());
  EXPECT_NE(g_archiveLog[0].find("Comp.ZIP: has been created using compression"), std::string::npos) << g_archiveLog[0];
}

TEST_F(ZipArchive, MountingTwiceIsFatalAndSaysWhy)
{
  WriteFile("src/a.txt", "data");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.ZIP a.txt"));
  MountArchives("Data", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  // EXPECT_EXIT runs the second mount in a child process, so its exit ends only the child, and the
  // text is matched against what the child writes to stderr. The first mount has to be made in the
  // parent beforehand, or the child would have nothing to collide with.
  EXPECT_EXIT(MountArchives("Data", false, true), testing::ExitedWithCode(255),
              "mounted a second time without being unmounted first");
}

TEST_F(ZipArchive, ArchiveBehindOtherDataIsFound)
{
  MakeSourceTree();
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Plain.zip ."));
  // The offsets inside Plain.zip count from its own first byte, but here that byte stands at
  // 12345. A reader that took them as positions in Game.bin would land in the filler, so finding
  // the member proves that the shift is taken into account.
  WriteFile("Game.bin", std::string(12345, '\x7F') + ReadFile("Plain.zip"));
  ASSERT_TRUE(GetArchiveTree().Mount("Game.bin", true, false, "/", false, 0));
  std::unique_ptr<CStream> stream(GetArchiveTree().Open("Maps/Level1/Map.txt", kOpenRead));
  ASSERT_NE(stream, nullptr);
  // The buffer is zeroed and longer than the 8 bytes of the member, so the text compared below is
  // terminated although the read stores no zero.
  char buffer[16] = {};
  EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 8u);
  EXPECT_STREQ(buffer, "map data");
  // The stream is let go before its archive is unmounted, an order kept by the tests here that
  // open streams themselves.
  stream.reset();
  GetArchiveTree().UnmountAll();
}

TEST_F(ZipArchive, AnExecutableWithoutArchiveIsRefusedAndTheDataArchiveTaken)
{
  // Data.ZIP and Data.DAT hold the same member name with different content, so the text read back
  // tells which was taken. A root count of 1 shows that the other was not mounted beside it.
  WriteFile("src/a.txt", "from zip");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.ZIP a.txt"));
  WriteFile("src/a.txt", "from dat");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.DAT a.txt"));
  MountArchives("Data", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  EXPECT_EQ(GetArchiveTree().GetRootCount(), 1);
  EXPECT_EQ(ReadThroughHandle("a.txt"), "from zip");
  EXPECT_STREQ(GetBaseFolder(), "Data");
}

TEST_F(ZipArchive, LaterMountsTakePrecedence)
{
  WriteFile("src/a.txt", "first");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.ZIP a.txt"));
  WriteFile("src/a.txt", "second");
  ASSERT_TRUE(Run("cd src && zip -0 ../Extra.QZD a.txt"));
  // Only Data is named, yet the one call mounts Extra.QZD too, which is why two roots are counted.
  // Both hold a.txt, and the content of Extra.QZD wins.
  MountArchives("Data", false, true);
  EXPECT_EQ(GetArchiveTree().GetRootCount(), 2);
  EXPECT_EQ(ReadThroughHandle("a.txt"), "second");
}

TEST_F(ZipArchive, ListedEntriesComeBeforeTheDiskOthersAfterIt)
{
  WriteFile("src/dup.txt", "archive");
  WriteFile("src/only.txt", "only in archive");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.ZIP dup.txt only.txt"));
  WriteFile("Data/dup.txt", "disk");
  MountArchives("Data", false, true);
  EXPECT_EQ(ReadThroughHandle("dup.txt"), "disk");
  EXPECT_EQ(ReadThroughHandle("only.txt"), "only in archive");
  // The search itself changes what a later open finds. Before it dup.txt reads as the disk's file;
  // once the search has listed the archive's entries, the same call gives the archive's copy.
  // Tests that compare the two places must therefore mind whether a search ran first.
  CFileSearchSpec spec;
  spec.Set("", "txt");
  EXPECT_EQ(CountFiles(spec, 0), 3); // the disk's dup.txt, then both entries
  EXPECT_EQ(ReadThroughHandle("dup.txt"), "archive");
  // Write without create never touches the archives.
  CFileHandle handle;
  ASSERT_TRUE(handle.Open("dup.txt", kOpenWrite));
  handle.Close();
  // With kOpenAsIs the bare name reaches neither the file under Data nor the archive's entry. The
  // answer also shows that the open for writing above left no new dup.txt in the working folder.
  EXPECT_EQ(ReadThroughHandle("dup.txt", kOpenRead | kOpenAsIs), "<missing>");
}

TEST_F(ZipArchive, FolderArchivesMountAtTheirNamesButNotInsideCache)
{
  WriteFile("src/Level1/Map.txt", "level one");
  std::filesystem::create_directories("Data/Sub");
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Data/Maps.zip Level1"));
  WriteFile("src2/x.txt", "more");
  ASSERT_TRUE(Run("cd src2 && zip -0 ../Data/Sub/More.zip x.txt"));
  std::filesystem::create_directories("Data/Cache");
  // The copy is an archive that mounts well from Data/Sub, so only its place under Cache can be
  // the reason that its member is missing below.
  std::filesystem::copy_file("Data/Sub/More.zip", "Data/Cache/Skipped.zip");
  MountArchives("Data", true, false);
  ASSERT_TRUE(AreArchivesMounted());
  EXPECT_EQ(ReadThroughHandle("Maps/Level1/Map.txt"), "level one");
  EXPECT_EQ(ReadThroughHandle("maps/level1/MAP.TXT"), "level one");
  EXPECT_EQ(ReadThroughHandle("Sub/More/x.txt"), "more");
  EXPECT_EQ(ReadThroughHandle("Cache/Skipped/x.txt"), "<missing>");
  // Archive lookups split folders at '/' only.
  EXPECT_EQ(ReadThroughHandle("Maps\\Level1\\Map.txt"), "<missing>");
  // Starts as false so that the true checked below can only have been set by CanWrite.
  bool writable = false;
  EXPECT_TRUE(CanWriteFile("Maps/Level1/Map.txt", 0));
  EXPECT_TRUE(GetArchiveTree().CanWrite("Maps/Level1/Map.txt", writable));
  EXPECT_TRUE(writable);
}

TEST_F(ZipArchive, SecondMountIsFatalWithoutMessage)
{
  WriteFile("src/a.txt", "a");
  ASSERT_TRUE(Run("cd src && zip -0 ../Data.ZIP a.txt"));
  MountArchives("Data", false, true);
  EXPECT_EXIT(MountArchives("Data", false, true), testing::ExitedWithCode(255), "");
}

TEST_F(ZipArchive, MemberStreamSeeksStayInsideTheMember)
{
  WriteFile("src/one.txt", "0123456789");
  ASSERT_TRUE(Run("cd src && zip -0 ../One.zip one.txt"));
  ASSERT_TRUE(GetArchiveTree().Mount("One.zip", true, false, "/", false, 0));
  std::unique_ptr<CStream> stream(GetArchiveTree().Open("ONE.TXT", kOpenRead));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetSize(), 10);
  // The two kinds of seek treat the end differently. From position 0 a relative move by 10 is
  // refused in this ten-byte member, while Seek(10) is taken and leaves nothing to read. The move
  // by 9 succeeds, and from there -10 would lead to -1 and is refused.
  EXPECT_FALSE(stream->SeekRelative(10));
  EXPECT_TRUE(stream->SeekRelative(9));
  EXPECT_FALSE(stream->SeekRelative(-10));
  EXPECT_TRUE(stream->Seek(10));
  EXPECT_FALSE(stream->Seek(11));
  char buffer[4];
  EXPECT_EQ(stream->Read(buffer, 4), 0u);
  EXPECT_TRUE(stream->Seek(8));
  // Two bytes are left from position 8, so a read of four is cut to two instead of running on into
  // the archive's bytes behind the member.
  EXPECT_EQ(stream->Read(buffer, 4), 2u);
  EXPECT_EQ(stream->ReadAt(3, buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "34");
  stream.reset();
  // Its own handle (flag 0x10) reads the same.
  std::unique_ptr<CStream> own(GetArchiveTree().Open("one.txt", kOpenRead | kOpenOwnArchiveHandle));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "012");
  own.reset();
  GetArchiveTree().UnmountAll();
}

TEST_F(ZipArchive, EnumerationOfAnArchiveAtTheRoot)
{
  WriteFile("src/Music/a.ogg", "a");
  WriteFile("src/Music/Deep/b.OGG", "b");
  WriteFile("src/Music/-Old/c.ogg", "c");
  WriteFile("src/Music/notes.txt", "n");
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Data.ZIP Music"));
  MountArchives("Data", false, true);
  // The expected lists also fix the order and the matching. Case is ignored in both: b.OGG matches
  // the extension ogg, and a.ogg comes before Deep, where plain byte order would put the capital D
  // first. Only kSearchSkipDashFolders leaves out -Old; kSearchFolderOnly is expected to give the
  // same three names as kSearchEveryFolder, subfolders included.
  for (int mode : {kSearchEveryFolder, kSearchSkipDashFolders, kSearchFolderOnly}) {
    CFileSearchSpec spec;
    spec.Set("Music/", "ogg");
    spec.SetMode(mode);
    CFileNameList list;
    list.Collect(spec);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
      names.emplace_back(list.GetName(i).GetText());
    }
    if (mode == kSearchSkipDashFolders) {
      EXPECT_EQ(names, (std::vector<std::string>{"Music/a.ogg", "Music/Deep/b.OGG"}));
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"Music/-Old/c.ogg", "Music/a.ogg", "Music/Deep/b.OGG"})) << mode;
    }
  }
  // A folder search gives the folders themselves, without a closing slash, and the one with a
  // leading dash is among them.
  CFileSearchSpec folders;
  folders.SetFolders("Music/", false);
  CFileNameList list;
  list.Collect(folders);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_STREQ(list.GetName(0).GetText(), "Music/-Old");
  EXPECT_STREQ(list.GetName(1).GetText(), "Music/Deep");
}

// --- Damaged archives ------------------------------------------------------

class DamagedArchive : public ZipArchive
{
protected:
  // Two stored entries without extra fields: a.txt and b/c.txt.
  std::string MakeGoodArchive()
  {
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a string. The damage cases rely on this layout: a.txt comes first,
    // so its local header starts at byte 0, and there is no archive comment behind the end record.
    EXPECT_TRUE(Run("python3 -c \"import zipfile\n"
                    "z=zipfile.ZipFile('Good.zip','w',zipfile.ZIP_STORED)\n"
                    "z.writestr('a.txt','alpha')\n"
                    "z.writestr('b/c.txt','charlie')\n"
                    "z.close()\""));
    return ReadFile("Good.zip");
  }
};

void Put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
  // ZIP numbers are stored low byte first, so 0x1000 is written as 00 then 10, whatever the byte
  // order of the machine.
  bytes[at] = static_cast<char>(value);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
}

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    // The bytes are taken from the highest down to build the number. The cast to an unsigned byte
    // matters where char is signed: a byte such as 0xF0 would otherwise widen to a negative value
    // and set all the upper bits.
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

// One way to spoil a good archive and what must follow. The function takes its own copy of the
// bytes, so the cases do not build on each other. Mounting and reading are judged apart, since
// some damage is noticed only when the member is opened.
struct SDamage {
  const char* what;
  std::string (*damage)(std::string);
  bool mounts;
  const char* aContent; // what a.txt reads as, null when it is not found
};

TEST_F(DamagedArchive, EveryDamageFailsCleanly)
{
  const std::string good = MakeGoodArchive();
  const std::vector<SDamage> cases = {
      {"intact", [](std::string b) { return b; }, true, "alpha"},
      {"truncated to half", [](std::string b) { return b.substr(0, b.size() / 2); }, false, nullptr},
      {"shorter than an end record", [](std::string b) { return b.substr(0, 10); }, false, nullptr},
      {"empty file", [](std::string) { return std::string(); }, false, nullptr},
      {"directory offset past the end",
       [](std::string b) {
         // Without a comment the end record is exactly the last 22 bytes, so its fields can be
         // counted from the end of the file. Size minus 6 is byte 16 of the record, the
         // directory's offset; in the same way minus 10 is the directory's size and minus 14 and
         // minus 12 are the two entry counts.
         Put32(b, b.size() - 6, 0x7FFFFFF0u);
         return b;
       },
       false, nullptr},
      {"directory size past the end",
       [](std::string b) {
         Put32(b, b.size() - 10, 0x7FFFFFF0u);
         return b;
       },
       false, nullptr},
      {"entry count past the end",
       [](std::string b) {
         // Both counts are raised to 65535 while the directory holds two records. The archive must
         // still mount with its real entries, so the count may not be taken as proof that so many
         // records follow.
         Put16(b, b.size() - 12, 0xFFFF);
         Put16(b, b.size() - 14, 0xFFFF);
         return b;
       },
       true, "alpha"},
      {"name longer than the directory",
       [](std::string b) {
         // The inner Get32 reads where the directory starts, which is the record of a.txt; 28 is
         // the place of the name length in it. The cases below step from the same start to the
         // extra length at 30, the local header offset at 42 and the size at 24.
         Put16(b, Get32(b, b.size() - 6) + 28, 0xFFFF);
         return b;
       },
       false, nullptr},
      {"extra field longer than the directory",
       [](std::string b) {
         Put16(b, Get32(b, b.size() - 6) + 30, 0xFFFF);
         return b;
       },
       false, nullptr},
      {"local header offset past the end",
       [](std::string b) {
         Put32(b, Get32(b, b.size() - 6) + 42, 0x7FFFFFF0u);
         return b;
       },
       false, nullptr},
      {"member size past the end",
       [](std::string b) {
         // Unlike a bad header offset, a bad size does not refuse the archive: it mounts, and only
         // a.txt cannot be opened.
         Put32(b, Get32(b, b.size() - 6) + 24, 0x7FFFFFF0u);
         return b;
       },
       true, nullptr},
      {"local header signature broken",
       [](std::string b) {
         // Byte 0 belongs to the local header of a.txt. The directory is untouched, so the mount
         // succeeds and the damage shows only when the member is opened.
         b[0] = 'X';
         return b;
       },
       true, nullptr},
      {"local name length past the end",
       [](std::string b) {
         Put16(b, 26, 0xFFFF);
         return b;
       },
       true, nullptr},
      {"comment length past the end",
       [](std::string b) {
         Put16(b, b.size() - 2, 0x1000);
         return b;
       },
       true, "alpha"},
      {"alternative end signature",
       [](std::string b) {
         // Only the first two bytes of the signature change, from PK to QZ, and the archive must
         // mount and read as before.
         Put32(b, b.size() - 22, 0x06055A51u);
         return b;
       },
       true, "alpha"},
      {"zero entries", [](std::string) { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); }, true, nullptr},
  };
  for (const SDamage& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("Damaged.zip", c.damage(good));
    EXPECT_EQ(GetArchiveTree().Mount("Damaged.zip", true, false, "/", false, 0), c.mounts);
    // The open is tried after a refused mount as well, when it must find nothing: a refusal may
    // not leave half of an archive in the tree.
    std::unique_ptr<CStream> stream(GetArchiveTree().Open("a.txt", kOpenRead));
    if (c.aContent == nullptr) {
      EXPECT_EQ(stream, nullptr);
    } else {
      ASSERT_NE(stream, nullptr);
      char buffer[16] = {};
      stream->Read(buffer, sizeof(buffer) - 1);
      EXPECT_STREQ(buffer, c.aContent);
    }
    stream.reset();
    // Without this the archive of one round could answer for a.txt in the next and hide a failure.
    GetArchiveTree().UnmountAll();
  }
}

// Reads a stream in chunks of the given size until a read gives nothing.
std::string ReadInChunks(CStream& stream, std::uint32_t chunk)
{
  std::string content;
  std::vector<char> buffer(chunk);
  // A read of zero bytes ends the loop both at the end of the member and on damage, so callers
  // have to ask the stream afterwards which of the two it was.
  for (std::uint32_t got; (got = stream.Read(buffer.data(), chunk)) > 0;) {
    content.append(buffer.data(), got);
  }
  return content;
}

struct SMemberDamage {
  const char* what;
  // Damages the bytes of the first member: central is where its directory
  // record starts (at the signature), data where its bytes start.
  void (*damage)(std::string& bytes, std::size_t central, std::size_t data);
  bool opens; // false: the directory no longer says where the member ends
};

TEST_F(DamagedArchive, StoredMemberWithDamagedSizesOrBytesIsRefused)
{
  constexpr char kFirst[] = "fourteen bytes";
  WriteFile("src/first.txt", kFirst);
  WriteFile("src/second.txt", "the member after it");
  ASSERT_TRUE(Run("cd src && zip -0 -X ../Sizes.zip first.txt second.txt"));
  const std::string good = ReadFile("Sizes.zip");
  ASSERT_EQ(Get32(good, 0), 0x04034B50u);
  // zip writes the directory in the order of the names given, so its first record is that of
  // first.txt.
  const std::size_t central = Get32(good, good.size() - 6);
  // The member's bytes follow the fixed 30 bytes of the local header, the name and the extra
  // field. Both lengths have 16 bits, hence the masks on the 32-bit reads. For first.txt with no
  // extra field this gives 30 + 9 + 0 = 39.
  const std::size_t data = 30 + (Get32(good, 26) & 0xFFFF) + (Get32(good, 28) & 0xFFFF);
  ASSERT_EQ(good.substr(data, 14), kFirst);
  // A stored member has the same size twice, so a change to one of them is noticed at opening,
  // before any byte is read. When both change alike, the sizes agree and the member opens; then
  // only the CRC can tell, as it does for a changed data byte or a changed CRC.
  const std::vector<SMemberDamage> cases = {
      {"intact", [](std::string&, std::size_t, std::size_t) {}, true},
      {"size one too long", [](std::string& b, std::size_t c, std::size_t) { Put32(b, c + 24, 15); }, false},
      {"size into the next member", [](std::string& b, std::size_t c, std::size_t) { Put32(b, c + 24, 241); }, false},
      {"size one too short", [](std::string& b, std::size_t c, std::size_t) { Put32(b, c + 24, 13); }, false},
      {"compressed size damaged", [](std::string& b, std::size_t c, std::size_t) { Put32(b, c + 20, 241); }, false},
      {"both sizes one too long",
       [](std::string& b, std::size_t c, std::size_t) {
         Put32(b, c + 20, 15);
         Put32(b, c + 24, 15);
       },
       true},
      {"both sizes one too short",
       [](std::string& b, std::size_t c, std::size_t) {
         Put32(b, c + 20, 13);
         Put32(b, c + 24, 13);
       },
       true},
      {"a data byte changed", [](std::string& b, std::size_t, std::size_t d) { b[d + 5] ^= 0x20; }, true},
      {"the last data byte changed", [](std::string& b, std::size_t, std::size_t d) { b[d + 13] ^= 0x01; }, true},
      {"directory CRC changed",
       [](std::string& b, std::size_t c, std::size_t) { Put32(b, c + 16, Get32(b, c + 16) ^ 0x80000000u); }, true},
  };
  for (const SMemberDamage& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes, central, data);
    const bool intact = bytes == good;
    WriteFile("Data.ZIP", bytes);
    MountArchives("Data", false, true);
    ASSERT_TRUE(AreArchivesMounted());
    // The sizes cover single bytes, a last chunk that is only partly filled (5, 5 and 4 of 14), a
    // chunk of exactly the member's length and one far larger.
    for (std::uint32_t chunk : {1u, 5u, 14u, 4096u}) {
      SCOPED_TRACE(chunk);
      std::unique_ptr<CStream> stream(GetArchiveTree().Open("first.txt", kOpenRead));
      ASSERT_EQ(stream != nullptr, c.opens);
      if (stream == nullptr) {
        continue;
      }
      const std::string content = ReadInChunks(*stream, chunk);
      auto* member = dynamic_cast<CArchiveMemberStream*>(stream.get());
      ASSERT_NE(member, nullptr);
      EXPECT_EQ(member->IsDamaged(), !intact);
      // A reader in chunks can tell the damage from the end of the member.
      EXPECT_EQ(stream->HasReadFailed(), !intact);
      if (intact) {
        EXPECT_EQ(content, kFirst);
      } else {
        // Nothing that completes the member is handed out, then nothing at all.
        EXPECT_LT(content.size(), static_cast<std::size_t>(stream->GetSize()));
        // Going back is allowed but does not clear the damage: even the first byte, which may have
        // been handed out before, is no longer given.
        EXPECT_TRUE(stream->Seek(0));
        char byte = 0;
        EXPECT_EQ(stream->Read(&byte, 1), 0u);
      }
    }
    // A whole-file read gives the right bytes or nothing.
    EXPECT_EQ(ReadThroughHandle("first.txt", kOpenRead | kOpenInMemory), intact ? kFirst : "<missing>");
    // The chunked copy agrees with the whole-file read, and copies nothing.
    EXPECT_EQ(CopyFileByName("first.txt", 0, "copy.txt", kOpenAsIs, nullptr), intact);
    EXPECT_EQ(std::filesystem::exists("copy.txt"), intact);
    std::filesystem::remove("copy.txt");
    // The damage costs nothing but the damaged member.
    EXPECT_EQ(ReadThroughHandle("second.txt", kOpenRead | kOpenInMemory), "the member after it");
    UnmountArchives();
  }
}

// One byte of the central directory or the end record changed, at every
// offset and in two ways: a member read whole or in chunks either gives its
// own bytes or reports the damage; never other or fewer bytes handed out as
// good. The archives come from zip -0 and Python's zipfile, with a member
// large enough to take many chunks.
struct SDirectoryFlipArchive {
  // Used as the name of the test instance, where gtest takes only letters, digits and underscores.
  const char* what;
  const char* command;
};

class DirectoryFlip : public CFileTest, public testing::WithParamInterface<SDirectoryFlipArchive>
{
};

// Each changed copy is mounted and its three members are read whole, in chunks and through a file
// handle. A missing file, a refused open and a reported read are all accepted; only wrong or short
// content without a report fails.
TEST_P(DirectoryFlip, NoChangedByteMakesAReadReturnWrongBytesInSilence)
{
  std::string big;
  // With 300000 bytes the member takes five chunks of 65536, so damage found at its end comes
  // after four full chunks were handed out, and the reader depends on the report.
  for (int i = 0; i < 300000; ++i) {
    big += static_cast<char>((i * 131) >> 3);
  }
  const std::map<std::string, std::string> members = {
      {"Readme.TXT", "the northern gate stays shut"},
      {"Sub Dir/Deep/Obj.txt", std::string("\0\1\2 south \xFF\xFE", 12)},
      {"Levels/big.bin", big}};
  for (const auto& [name, content] : members) {
    WriteFile("src/" + name, content);
  }
  ASSERT_TRUE(Run(GetParam().command));
  const std::string good = ReadFile("Flips.zip");
  const std::size_t central = Get32(good, good.size() - 6);
  ASSERT_LT(central, good.size());
  CaptureArchiveLog();
  int damagedReads = 0;
  // Starts at the directory, so local headers and member bytes stay good, and each wrong answer
  // comes from the changed directory or end record alone.
  for (std::size_t at = central; at < good.size(); ++at) {
    // The first value changes the lowest bit, which gives a near miss such as a size off by one;
    // the second inverts the whole byte and gives a value far away.
    for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0xFF)}) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(bytes[at] ^ flip);
      WriteFile("Data.ZIP", bytes);
      // Whether the mount succeeds is not checked, because many of the changed bytes rightly
      // refuse the whole archive. Its members then read as missing, which the checks below accept.
      MountArchives("Data", false, true);
      for (const auto& [name, content] : members) {
        SCOPED_TRACE(name + " with byte " + std::to_string(at) + " xor " + std::to_string(flip));
        const std::string whole = ReadThroughHandle(name.c_str(), kOpenRead | kOpenInMemory);
        EXPECT_TRUE(whole == content || whole == "<missing>") << "a whole read gave other bytes";
        for (std::uint32_t chunk : {7u, 65536u}) {
          // Small pieces only for the small members: the big one would take
          // most of the suite's time for nothing more.
          if (chunk < 100 && content.size() > 1000) {
            continue;
          }
          std::unique_ptr<CStream> stream(GetArchiveTree().Open(name.c_str(), kOpenRead));
          if (stream == nullptr) {
            continue;
          }
          const std::string read = ReadInChunks(*stream, chunk);
          const bool reported = stream->HasReadFailed();
          damagedReads += reported ? 1 : 0;
          EXPECT_TRUE(read == content || reported)
              << "chunks of " << chunk << " gave " << read.size() << " of " << content.size() << " bytes in silence";
        }
        // The way the game's loaders read: a file handle in pieces.
        CFileHandle handle;
        if (handle.Open(name.c_str(), kOpenRead)) {
          std::string read;
          char piece[4096];
          for (std::uint32_t got; (got = handle.Read(piece, sizeof(piece))) > 0;) {
            read.append(piece, got);
          }
          EXPECT_TRUE(read == content || handle.HasReadFailed())
              << "a file handle gave " << read.size() << " of " << content.size() << " bytes in silence";
        }
      }
      UnmountArchives();
    }
  }
  SetContentLogSink(nullptr);
  // The table reaches the member reads, not only archives refused whole.
  EXPECT_GT(damagedReads, 0);
}

// Both commands run inside src and put Flips.zip one folder up, where the test reads it. Neither
// writes an archive comment, which the test needs to find the directory's offset 6 bytes before
// the end.
const SDirectoryFlipArchive kDirectoryFlipArchives[] = {
    {"ZipStored", "cd src && zip -0 -X -r ../Flips.zip Readme.TXT 'Sub Dir' Levels"},
    {"PythonZipfile", "cd src && python3 -c \"import zipfile\n"
                      "z=zipfile.ZipFile('../Flips.zip','w',zipfile.ZIP_STORED)\n"
                      "[z.write(n) for n in ('Readme.TXT','Sub Dir/Deep/Obj.txt','Levels/big.bin')]\n"
                      "z.close()\""},
};

INSTANTIATE_TEST_SUITE_P(Producers, DirectoryFlip, testing::ValuesIn(kDirectoryFlipArchives),
                         [](const testing::TestParamInfo<SDirectoryFlipArchive>& info) { return info.param.what; });

TEST_F(DamagedArchive, ReadsThatSkipAroundAreNotMistakenForDamage)
{
  WriteFile("src/one.txt", "0123456789");
  ASSERT_TRUE(Run("cd src && zip -0 -X ../One.zip one.txt"));
  ASSERT_TRUE(GetArchiveTree().Mount("One.zip", true, false, "/", false, 0));
  std::unique_ptr<CStream> stream(GetArchiveTree().Open("one.txt", kOpenRead));
  ASSERT_NE(stream, nullptr);
  char buffer[10] = {};
  // The tail first, then the whole member over reads that overlap what was read.
  EXPECT_TRUE(stream->Seek(6));
  EXPECT_EQ(stream->Read(buffer, 4), 4u);
  EXPECT_TRUE(stream->Seek(0));
  EXPECT_EQ(stream->Read(buffer, 6), 6u);
  EXPECT_TRUE(stream->Seek(3));
  EXPECT_EQ(stream->Read(buffer, 7), 7u);
  EXPECT_EQ(std::string(buffer, 7), "3456789");
  // The cast to a reference throws if the stream is of another type, so the test cannot pass by
  // skipping the question.
  EXPECT_FALSE(dynamic_cast<CArchiveMemberStream&>(*stream).IsDamaged());
  stream.reset();
  GetArchiveTree().UnmountAll();
}

// The bytes of an end record: no entries, the directory at 0, a comment of
// commentLength bytes.
std::string EmptyEndRecord(std::uint16_t commentLength)
{
  // Four signature bytes, sixteen zeros and the two length bytes, low byte first, make the 22
  // bytes of a record. The length only claims a comment; the caller has to append its bytes.
  std::string record("PK\x05\x06", 4);
  record += std::string(16, '\0');
  record += static_cast<char>(commentLength & 0xFF);
  record += static_cast<char>(commentLength >> 8);
  return record;
}

struct SCommentCase {
  const char* what;
  std::string comment;
};

TEST_F(ZipArchive, EndRecordLookalikesInTheCommentAreNotTheEnd)
{
  // Whatever the archive comment holds, the end record is the one whose
  // comment it is: the comment ends where the file ends.
  const std::vector<SCommentCase> cases = {
      {"a bare signature", "before PK\x05\x06 after, and some more text to fill a record"},
      {"a whole record ending inside the comment", "before " + EmptyEndRecord(0) + " after"},
      {"a whole record ending with the comment", "before " + EmptyEndRecord(0)},
      {"a record whose comment would run past the file", "before " + EmptyEndRecord(0xFFFF) + " after"},
      {"two records, the second at the end", EmptyEndRecord(3) + "abc" + EmptyEndRecord(0)},
  };
  // One Python run makes every case's archive, Commented<i>.zip with the
  // comment of comment<i>.bin: starting Python costs more than the rest.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WriteFile("comment" + std::to_string(i) + ".bin", cases[i].comment);
  }
  ASSERT_TRUE(Run("python3 -c \"import zipfile\n"
                  "for i in range(" +
                  std::to_string(cases.size()) +
                  "):\n"
                  " z=zipfile.ZipFile('Commented%d.zip'%i,'w',zipfile.ZIP_STORED)\n"
                  " z.writestr('a.txt','alpha')\n"
                  " z.writestr('b/c.txt','charlie')\n"
                  " z.comment=open('comment%d.bin'%i,'rb').read()\n"
                  " z.close()\""));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SCommentCase& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string archive = "Commented" + std::to_string(i) + ".zip";
    // Makes sure that the lookalike got into the archive unchanged, since the case would prove
    // nothing without it.
    ASSERT_NE(ReadFile(archive).find(c.comment), std::string::npos);
    ASSERT_TRUE(GetArchiveTree().Mount(archive.c_str(), true, false, "/", false, 0));
    // The mount's answer alone is not enough: a lookalike says it has no entries, and such an
    // archive mounts as well. Only reading both members shows that the real end record was used.
    for (const auto& [name, content] : {std::pair{"a.txt", "alpha"}, std::pair{"b/c.txt", "charlie"}}) {
      std::unique_ptr<CStream> stream(GetArchiveTree().Open(name, kOpenRead));
      ASSERT_NE(stream, nullptr) << name;
      char buffer[16] = {};
      stream->Read(buffer, sizeof(buffer) - 1);
      EXPECT_STREQ(buffer, content);
    }
    GetArchiveTree().UnmountAll();
  }
}

// Found damaged when first used, a lazily mounted archive lists nothing: its
// members are missing files, the log says why once, and the others still read.
TEST_F(DamagedArchive, LazilyMountedDamagedArchiveListsNothingWhenFirstUsed)
{
  const std::string good = MakeGoodArchive();
  // Half of the file has lost the directory and the end record, while Whole.zip beside it stays
  // good to show that one broken archive does not stop the others.
  WriteFile("Data/Broken.zip", good.substr(0, good.size() / 2));
  WriteFile("Data/Whole.zip", good);
  CaptureArchiveLog();
  MountArchives("Data", true, false);
  ASSERT_TRUE(AreArchivesMounted());
  // The second round asks for the same names again. The log must still hold a single line
  // afterwards, so the failure has to be remembered and not found anew at each lookup.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(ReadThroughHandle("Broken/a.txt"), "<missing>");
    EXPECT_EQ(ReadThroughHandle("Broken/b/c.txt"), "<missing>");
  }
  EXPECT_EQ(ReadThroughHandle("Whole/b/c.txt"), "charlie");
  SetContentLogSink(nullptr);
  ASSERT_EQ(g_archiveLog.size(), 1u);
  EXPECT_NE(g_archiveLog[0].find("Broken.zip: There is something wrong with this archive"), std::string::npos)
      << g_archiveLog[0];
}

// A damaged archive of the data folder is named in the log as start-up
// mounts it, before anything asks for a member of it.
TEST_F(DamagedArchive, DamagedFolderArchiveIsNamedWhenMounted)
{
  const std::string good = MakeGoodArchive();
  // The file has the length of a good archive but no end record anywhere, so only its content can
  // give it away.
  WriteFile("Data/Models.zip", std::string(good.size(), 'x'));
  WriteFile("Data/Whole.zip", good);
  CaptureArchiveLog();
  MountArchives("Data", true, false);
  // The sink is removed before the first read, so the one line counted below can only come from
  // the mount.
  SetContentLogSink(nullptr);
  ASSERT_EQ(g_archiveLog.size(), 1u);
  EXPECT_NE(g_archiveLog[0].find("Models.zip: There is something wrong with this archive"), std::string::npos)
      << g_archiveLog[0];
  EXPECT_EQ(ReadThroughHandle("Models/a.txt"), "<missing>");
  EXPECT_EQ(ReadThroughHandle("Whole/b/c.txt"), "charlie");
}

TEST_F(DamagedArchive, SingleEntryArchiveFindsItsEntry)
{
  // zipfile stores members uncompressed unless told otherwise, so the entry is readable here. One
  // record is the smallest directory in which a lookup can succeed, a border case for the search.
  ASSERT_TRUE(Run("python3 -c \"import zipfile\n"
                  "z=zipfile.ZipFile('One.zip','w')\n"
                  "z.writestr('only.bin','x')\n"
                  "z.close()\""));
  ASSERT_TRUE(GetArchiveTree().Mount("One.zip", true, false, "/", false, 0));
  std::unique_ptr<CStream> stream(GetArchiveTree().Open("only.bin", kOpenRead));
  EXPECT_NE(stream, nullptr);
  stream.reset();
  GetArchiveTree().UnmountAll();
}

} // namespace
