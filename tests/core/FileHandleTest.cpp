/*
 * Tests file handles against real files: how names are resolved and confined, how typed values,
 * strings and indented text are laid out, and how streams in memory stand in for files. A typical
 * test writes a file, opens it by name and compares bytes or return values. Several tests open the
 * same handle again and again, so an open has to start afresh. The base folder, the loading screen
 * hook and the access log are shared by the whole program, not held by a handle.
 */
#include "core/FileHandle.h"
#include "core/Stream.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using FileHandle = CFileTest;

int g_ticks = 0;
void CountTick()
{
  ++g_ticks;
}

TEST_F(FileHandle, OpensUnderTheBaseFolderThenTheNameItself)
{
  // With Data as the base folder, a.txt is found inside it, while b.txt is missing there and is
  // found by its plain name. As-is opening skips the base folder, so a.txt is then missing.
  WriteFile("Data/a.txt", "in data");
  WriteFile("b.txt", "beside");
  SetBaseFolder("Data");
  EXPECT_EQ(ReadThroughHandle("a.txt"), "in data");
  EXPECT_EQ(ReadThroughHandle("b.txt"), "beside");
  EXPECT_EQ(ReadThroughHandle("b.txt", kOpenRead | kOpenAsIs), "beside");
  EXPECT_EQ(ReadThroughHandle("a.txt", kOpenRead | kOpenAsIs), "<missing>");
}

TEST_F(FileHandle, EveryOpenTicksTheLoadingScreen)
{
  WriteFile("a.txt", "x");
  g_ticks = 0;
  SetLoadingScreenTick(&CountTick);
  CFileHandle handle;
  handle.Open("a.txt", kOpenRead);
  handle.Open("missing.txt", kOpenRead);
  // The hook is shared by later opens, so it is taken out again here. The failed open has ticked
  // too, hence the 2.
  SetLoadingScreenTick(nullptr);
  EXPECT_EQ(g_ticks, 2);
}

TEST_F(FileHandle, AbsoluteNamesAndTheProbeOfTheEntryPoint)
{
  CFileHandle handle;
  ASSERT_TRUE(handle.Open("TestDestinationReadibility.txt", kOpenCreate | kOpenWrite | kOpenAsIs));
  handle.Close();
  EXPECT_TRUE(RemoveFile("TestDestinationReadibility.txt", kOpenAsIs));
  EXPECT_FALSE(std::filesystem::exists("TestDestinationReadibility.txt"));

  const std::string absolute = (m_folder / "abs.txt").string();
  WriteFile(absolute, "abs");
  ASSERT_TRUE(handle.Open(absolute.c_str(), kOpenRead));
  // The open adds the as-is and absolute flags itself when it recognises an absolute name.
  EXPECT_EQ(handle.GetOpenFlags(), kOpenRead | kOpenAsIs | kOpenAbsolute);
  EXPECT_FALSE(handle.Open("/", kOpenRead)); // one character: not absolute, and no such file
}

TEST_F(FileHandle, ContentNamesThatWriteStayInsideTheGameFolder)
{
  CFileHandle handle;
  EXPECT_FALSE(handle.Open("../escape.txt", kOpenCreate | kOpenWrite));
  // Starts inside the folder but climbs out: into a, back, then one above. A check of the first
  // characters alone would let it pass.
  EXPECT_FALSE(handle.Open("a/../../escape.txt", kOpenCreate | kOpenWrite));
  const std::string absolute = (m_folder / "abs.txt").string();
  EXPECT_FALSE(handle.Open(absolute.c_str(), kOpenCreate | kOpenWrite));
  EXPECT_FALSE(RemoveFile("../x", 0));
  EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "escape.txt"));
  // The program's own names (as is) may go anywhere.
  EXPECT_TRUE(handle.Open(absolute.c_str(), kOpenCreate | kOpenWrite | kOpenAsIs));
}

TEST_F(FileHandle, MakeFoldersCreatesTheMissingParents)
{
  CFileHandle handle;
  EXPECT_FALSE(handle.Open("Save Game/Slot/1.sav", kOpenCreate | kOpenWrite));
  ASSERT_TRUE(handle.Open("Save Game/Slot/1.sav", kOpenCreate | kOpenWrite | kOpenMakeFolders));
  handle.WriteText("saved");
  handle.Close();
  EXPECT_EQ(ReadFile("Save Game/Slot/1.sav"), "saved");
}

TEST_F(FileHandle, TypedValuesAndCountedStrings)
{
  CFileHandle handle;
  ASSERT_TRUE(handle.Open("typed.bin", kOpenCreate | kOpenWrite));
  handle.WriteInt8(-2).WriteInt32(-800).WriteInt64(0x0102030405060708LL).WriteCountedString("hello");
  EXPECT_EQ(handle.PutByte(9), 1u);
  handle.Close();
  // -2 is the byte FE; -800 is FFFFFCE0, stored lowest byte first as E0 FC FF FF.
  EXPECT_EQ(ReadFile("typed.bin").substr(0, 5), std::string("\xFE\xE0\xFC\xFF\xFF", 5));

  ASSERT_TRUE(handle.Open("typed.bin", kOpenRead));
  std::int8_t small = 0;
  std::int32_t medium = 0;
  std::int64_t large = 0;
  ASSERT_TRUE(handle.ReadInt8(small));
  ASSERT_TRUE(handle.ReadInt32(medium));
  ASSERT_TRUE(handle.ReadInt64(large));
  EXPECT_EQ(small, -2);
  EXPECT_EQ(medium, -800);
  EXPECT_EQ(large, 0x0102030405060708LL);
  char text[6];
  ASSERT_TRUE(handle.ReadCountedString(text, sizeof(text)));
  EXPECT_STREQ(text, "hello");
  std::int32_t past = 5;
  // Consumes the last byte, the 9 from PutByte, so the next read finds nothing and must zero its
  // output rather than leave the 5.
  handle.ReadInt8(small);
  EXPECT_FALSE(handle.ReadInt32(past));
  EXPECT_EQ(past, 0);
}

struct SCountedCase {
  const char* what;
  std::string bytes;
  std::uint32_t capacity;
};

TEST_F(FileHandle, DamagedCountedStringsFailWithoutOverrun)
{
  // The length takes four bytes, lowest first. Five letters plus a terminator need 6 bytes, one
  // more than the capacity of 5; 0x40 claims 64 bytes where 3 are left. The split literal stops
  // the hex escape from swallowing abc.
  const std::vector<SCountedCase> cases = {
      {"longer than the buffer", std::string("\x05\0\0\0hello", 9), 5},
      {"longer than what is left", std::string("\x40\0\0\0abc", 7), 256},
      {"negative length",
       std::string("\xFF\xFF\xFF\xFF"
                   "abc",
                   7),
       256},
      {"length cut short", std::string("\x05\0", 2), 256},
  };
  for (const SCountedCase& c : cases) {
    WriteFile("counted.bin", c.bytes);
    CFileHandle handle;
    ASSERT_TRUE(handle.Open("counted.bin", kOpenRead));
    std::vector<char> buffer(c.capacity, 'x');
    EXPECT_FALSE(handle.ReadCountedString(buffer.data(), c.capacity)) << c.what;
    // A failed read must still leave an empty string, not the x the buffer was filled with.
    EXPECT_EQ(buffer[0], '\0') << c.what;
    ASSERT_TRUE(handle.Open("counted.bin", kOpenRead));
    // Heap memory, because ReadNewString may replace the pointer it is given; the free below copes
    // with either a new block or null.
    char* text = static_cast<char*>(std::malloc(4));
    // No caller's capacity applies here, so the string that was too long above is read in full.
    if (std::string(c.what) == "longer than the buffer") {
      EXPECT_TRUE(handle.ReadNewString(&text)) << c.what;
      EXPECT_STREQ(text, "hello");
    } else {
      EXPECT_FALSE(handle.ReadNewString(&text)) << c.what;
      EXPECT_EQ(text, nullptr) << c.what;
    }
    std::free(text);
  }
}

TEST_F(FileHandle, LinesWithIndentation)
{
  CFileHandle handle;
  ASSERT_TRUE(handle.Open("text.txt", kOpenCreate | kOpenWrite));
  handle.WriteLine("CObject");
  handle.WriteText("{");
  handle.Indent();
  // Ends the line; the tab for the next one is written straight after, which is why Unindent later
  // has a tab to replace.
  handle.WriteLine(nullptr);
  handle.WriteLine("A=1");
  handle.Unindent(); // the next write replaces the last tab
  handle.WriteText("}");
  handle.Unindent(); // at level 0: nothing
  handle.Close();
  EXPECT_EQ(ReadFile("text.txt"), "CObject\r\n{\t\r\n\tA=1\r\n}");
}

TEST_F(FileHandle, MoveBlockOnlyTowardTheStart)
{
  WriteFile("block.bin", "0123456789");
  CFileHandle handle;
  ASSERT_TRUE(handle.Open("block.bin", kOpenRead | kOpenWrite));
  EXPECT_FALSE(handle.MoveBlock(5, 2, 3));
  // Takes the four bytes at 6 to offset 1, so 0 is followed by 6789. The call before it is refused
  // because it would copy from 2 up to 5, toward the end.
  EXPECT_TRUE(handle.MoveBlock(1, 6, 4));
  EXPECT_FALSE(handle.MoveBlock(0, 8, 5)); // source runs past the end
  handle.Close();
  EXPECT_EQ(ReadFile("block.bin").substr(0, 5), "06789");
}

std::vector<float> g_progress;
void RecordProgress(float fraction)
{
  g_progress.push_back(fraction);
}

TEST_F(FileHandle, CopyToAndContentEquals)
{
  WriteFile("empty.bin", "");
  g_progress.clear();
  ASSERT_TRUE(CopyFileByName("empty.bin", 0, "copy.bin", 0, &RecordProgress));
  // Even with no bytes to copy, the start and the end are both reported.
  EXPECT_EQ(g_progress, (std::vector<float>{0.0f, 1.0f}));
  std::string big(600000, 'q');
  big[599999] = 'z';
  WriteFile("big.bin", big);
  ASSERT_TRUE(CopyFileByName("big.bin", 0, "bigcopy.bin", 0, nullptr));
  EXPECT_EQ(ReadFile("bigcopy.bin"), big);
  CFileHandle a, b;
  ASSERT_TRUE(a.Open("big.bin", kOpenRead));
  ASSERT_TRUE(b.Open("bigcopy.bin", kOpenRead));
  EXPECT_TRUE(a.ContentEquals(b));
  // A destination that cannot take the bytes: the copy reports false.
  CMemoryStream* source = new CMemoryStream;
  source->Write("abc", 3);
  CFileHandle from, to;
  from.AttachStream(source, kOpenRead);
  ASSERT_TRUE(to.Open("readonly.bin", kOpenCreate | kOpenWrite));
  to.Close();
  ASSERT_TRUE(to.Open("readonly.bin", kOpenRead));
  EXPECT_FALSE(from.CopyTo(to, nullptr));
}

// A full disk under the file-access log: the log is given up and said so
// once; the notes that follow go nowhere, quietly.
TEST_F(FileHandle, AnAccessLogThatCannotBeWrittenIsClosedAndSaidSoOnce)
{
  const std::string note(100, 'n');
  testing::internal::CaptureStderr();
  // A device that is always full.
  ASSERT_TRUE(OpenFileAccessLog("/dev/full"));
  // More than the runtime's buffer holds, so that writes reach the device.
  for (int i = 0; i < 200; ++i) {
    LogFileAccessNote(note.c_str());
  }
  // The comparison below is exact, so closing a log that was already given up must not repeat the
  // message.
  CloseFileAccessLog();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "The file access log could not be written; it is closed.\n");
}

TEST_F(FileHandle, WholeFileInMemoryAndInPlaceReading)
{
  WriteFile("whole.bin", "abcdefgh");
  CFileHandle handle;
  handle.SetInPlaceReading(true);
  ASSERT_TRUE(handle.Open("whole.bin", kOpenRead | kOpenInMemory));
  EXPECT_FALSE(handle.IsInPlaceReading());
  EXPECT_STREQ(handle.GetName(), "Unknown file");
  // The in-memory open turned the setting off, so it has to be set again afterwards.
  handle.SetInPlaceReading(true);
  std::uint8_t* pointer = handle.ReadPointer(3);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(std::memcmp(pointer, "abc", 3), 0);
  EXPECT_EQ(handle.GetBytesHandedOut(), 3u);
  // 3 of 8 bytes are taken and 5 are left, so a request for 6 gets null instead of a short block.
  EXPECT_EQ(handle.ReadPointer(6), nullptr);
  // Ownership passes to the caller, who releases the block with free. The equal pointers show that
  // ReadPointer gave an address inside this buffer, not a copy.
  std::uint8_t* buffer = handle.TakeBuffer();
  ASSERT_EQ(buffer, pointer);
  std::free(buffer);
  EXPECT_FALSE(handle.Open("missing.bin", kOpenRead | kOpenInMemory));
}

TEST_F(FileHandle, MemoryStreamPathsNameLiveStreamsByIdentifier)
{
  auto* stream = new CMemoryStream;
  stream->Write("memory", 6);
  stream->Seek(0);
  const std::string path = MakeMemoryStreamPath(stream, "Thing.txt");
  ASSERT_EQ(path.rfind("~CFileBuf 0x", 0), 0u);
  EXPECT_EQ(ParseMemoryStreamPath(path.c_str()), stream);
  {
    CFileHandle handle;
    ASSERT_TRUE(handle.Open(path.c_str(), kOpenRead));
    EXPECT_STREQ(handle.GetName(), "Unknown file");
    char buffer[7] = {};
    EXPECT_EQ(handle.Read(buffer, 6), 6u);
    EXPECT_STREQ(buffer, "memory");
  } // the handle owned the stream and deleted it
  // The path outlives the stream; its identifier must now find nothing, not a deleted object.
  EXPECT_EQ(ParseMemoryStreamPath(path.c_str()), nullptr);
  CFileHandle handle;
  EXPECT_FALSE(handle.Open(path.c_str(), kOpenRead));
  // Too short, zero or unknown identifiers are ordinary (missing) names.
  EXPECT_EQ(ParseMemoryStreamPath("~CFileBuf 0x1234"), nullptr);
  EXPECT_EQ(ParseMemoryStreamPath("~CFileBuf 0x00000000/x"), nullptr);
  EXPECT_EQ(ParseMemoryStreamPath("~CFileBuf 0xFFFFFF7F/x"), nullptr);
  auto* other = new CMemoryStream;
  const std::string otherPath = MakeMemoryStreamPath(other, "x");
  DeleteMemoryStreamPath(otherPath.c_str());
  EXPECT_EQ(ParseMemoryStreamPath(otherPath.c_str()), nullptr);
}

TEST_F(FileHandle, WholeFileHelpers)
{
  ASSERT_TRUE(WriteFileWhole("whole.bin", "12345", 5));
  char buffer[5];
  EXPECT_TRUE(ReadFileExact("whole.bin", buffer, 5));
  // The size must match the whole file, so asking for 4 of 5 bytes fails.
  EXPECT_FALSE(ReadFileExact("whole.bin", buffer, 4));
  EXPECT_TRUE(FileExists("whole.bin", 0));
  EXPECT_FALSE(FileExists("nothing.bin", 0));
  EXPECT_TRUE(CanWriteFile("whole.bin", 0));
  EXPECT_TRUE(RemoveFile("whole.bin", 0));
  EXPECT_FALSE(FileExists("whole.bin", 0));
}

TEST_F(FileHandle, WriteWithoutCreateNeedsAnExistingFile)
{
  CFileHandle handle;
  EXPECT_FALSE(handle.Open("absent.bin", kOpenWrite));
  WriteFile("present.bin", "abc");
  ASSERT_TRUE(handle.Open("present.bin", kOpenWrite));
  // Opening without create keeps the old content, so only the first byte changes.
  handle.WriteText("X");
  handle.Close();
  EXPECT_EQ(ReadFile("present.bin"), "Xbc");
  EXPECT_FALSE(handle.Open("present.bin", 0)); // neither read nor write
}

TEST_F(FileHandle, ClosedHandleAnswersDefaults)
{
  CFileHandle handle;
  char buffer[4];
  EXPECT_EQ(handle.Read(buffer, 4), 0u);
  EXPECT_EQ(handle.Tell(), -1);
  EXPECT_EQ(handle.GetSize(), 0);
  EXPECT_FALSE(handle.ReadLine(buffer, 4));
  EXPECT_EQ(handle.TakeBuffer(), nullptr);
  EXPECT_FALSE(handle.Open("", kOpenRead));
  EXPECT_FALSE(handle.AttachStream(nullptr, 0));
  EXPECT_EQ(GetLogSectionDepth(), 0);
  BeginLogSection("Game Startup");
  EXPECT_EQ(GetLogSectionDepth(), 1);
  EndLogSection();
  EXPECT_EQ(GetLogSectionDepth(), 0);
}

} // namespace
