/*
 * Checks the disk and the memory stream against each other and against known results, and the
 * CRC-32 against zlib. The same text is run through both line readers, because they agree on where
 * a line ends but differ on a last line without an end. The memory tests follow position, size and
 * capacity through writes, seeks and the handing over of the buffer. The disk tests compare the
 * finished file, which needs the stream closed first, and the answers of a stream that has no file
 * open.
 */
#include "core/Stream.h"
#include "core/Crc32.h"
#include "core/FileHandle.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The stream is given a malloc block and this function keeps no pointer to it; the caller owns the
// stream. The extra byte keeps the request above zero for an empty text and is not counted in the
// size.
CMemoryStream* MakeMemory(const std::string& text)
{
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(text.size() + 1));
  std::memcpy(buffer, text.data(), text.size());
  return new CMemoryStream(buffer, static_cast<std::uint32_t>(text.size()));
}

// Reads lines until ReadLine answers false; the last element is what the buffer
// held after the failing call.
std::vector<std::string> ReadLines(CStream& stream, std::uint32_t capacity = 64)
{
  std::vector<std::string> lines;
  std::vector<char> buffer(capacity);
  while (stream.ReadLine(buffer.data(), capacity)) {
    lines.emplace_back(buffer.data());
  }
  // The buffer starts as zeros, so it can be read as text even if the first call fails.
  lines.push_back("<end:" + std::string(buffer.data()) + ">");
  return lines;
}

class StreamFileTest : public CFileTest
{
protected:
  // The caller owns the stream. EXPECT is used because ASSERT can't return from a function that
  // gives a value, and "rb" keeps the line ends from being translated.
  CStdioStream* OpenDisk(const std::string& text)
  {
    WriteFile("lines.txt", text);
    auto* stream = new CStdioStream;
    EXPECT_TRUE(stream->OpenPath("lines.txt", "rb"));
    return stream;
  }
};

struct SLineCase {
  const char* text;
  std::vector<std::string> disk;
  std::vector<std::string> memory;
};

TEST_F(StreamFileTest, LinesEndAtCrLfCrOrLfAndOnlyTheMemoryReaderReturnsAnUnendedLastLine)
{
  // At the end the memory reader leaves the buffer alone, so "<end:b>" shows the line it returned
  // before. The disk reader leaves the unended rest there, or an empty text if there is none. In
  // "a\r\r\nb\r\n" the first CR ends "a" and the CR LF after it ends an empty line.
  const std::vector<SLineCase> cases = {
      {"a\r\nb\r\n", {"a", "b", "<end:>"}, {"a", "b", "<end:b>"}},
      {"a\r\nb", {"a", "<end:b>"}, {"a", "b", "<end:b>"}},
      {"a\r\r\nb\r\n", {"a", "", "b", "<end:>"}, {"a", "", "b", "<end:b>"}},
      {"x\ny\n", {"x", "y", "<end:>"}, {"x", "y", "<end:y>"}},
      {"x\ny", {"x", "<end:y>"}, {"x", "y", "<end:y>"}},
      {"x\ry\r", {"x", "y", "<end:>"}, {"x", "y", "<end:y>"}},
      {"\n\n", {"", "", "<end:>"}, {"", "", "<end:>"}},
      // Mixed in one file; LF then CR are two line ends, CR LF is one.
      {"a\r\nb\nc\rd\r\n", {"a", "b", "c", "d", "<end:>"}, {"a", "b", "c", "d", "<end:d>"}},
      {"a\n\rb\n", {"a", "", "b", "<end:>"}, {"a", "", "b", "<end:b>"}},
      {"a\r\n\nb\r", {"a", "", "b", "<end:>"}, {"a", "", "b", "<end:b>"}},
  };
  for (const SLineCase& c : cases) {
    std::unique_ptr<CStdioStream> disk(OpenDisk(c.text));
    EXPECT_EQ(ReadLines(*disk), c.disk) << c.text;
    std::unique_ptr<CMemoryStream> memory(MakeMemory(c.text));
    EXPECT_EQ(ReadLines(*memory), c.memory) << c.text;
  }
}

TEST_F(StreamFileTest, LinesAtTheCapacityLimit)
{
  // With 8 characters a line and the first character of its end must fit into 7, so six letters
  // pass and seven do not. A refused line leaves the position at 0, so it can be read again with a
  // larger buffer.
  const std::uint32_t capacity = 8;
  // capacity - 1 characters then CR: neither reader takes it.
  {
    std::unique_ptr<CStdioStream> disk(OpenDisk("1234567\r\n"));
    char buffer[capacity];
    EXPECT_FALSE(disk->ReadLine(buffer, capacity));
    EXPECT_EQ(disk->Tell(), 0);
    std::unique_ptr<CMemoryStream> memory(MakeMemory("1234567\r\n"));
    EXPECT_FALSE(memory->ReadLine(buffer, capacity));
    EXPECT_EQ(memory->Tell(), 0);
  }
  // capacity - 2 characters then CR LF: the LF lies beyond what the disk
  // reader read at once, and still belongs to the line end.
  {
    std::unique_ptr<CStdioStream> disk(OpenDisk("123456\r\nz\r\n"));
    char buffer[capacity];
    ASSERT_TRUE(disk->ReadLine(buffer, capacity));
    EXPECT_STREQ(buffer, "123456");
    // If the LF had been left behind, this call would return an empty line instead of "z".
    ASSERT_TRUE(disk->ReadLine(buffer, capacity));
    EXPECT_STREQ(buffer, "z");
    std::unique_ptr<CMemoryStream> memory(MakeMemory("123456\r\nz\r\n"));
    ASSERT_TRUE(memory->ReadLine(buffer, capacity));
    ASSERT_TRUE(memory->ReadLine(buffer, capacity));
    EXPECT_STREQ(buffer, "z");
  }
}

TEST(MemoryStream, GrowsByHalfAtLeastFourAtLeastNeeded)
{
  CMemoryStream stream;
  const char bytes[16] = {};
  // The first write needs 10, more than the least growth of 4, so the capacity is exactly 10. Half
  // of 10 then gives 15, and half of 15 rounded down gives 22, although only 16 bytes are needed.
  stream.Write(bytes, 10);
  EXPECT_EQ(stream.GetCapacity(), 10u);
  stream.Write(bytes, 1);
  EXPECT_EQ(stream.GetCapacity(), 15u);
  stream.Write(bytes, 5);
  EXPECT_EQ(stream.GetCapacity(), 22u);
  EXPECT_EQ(stream.GetSize(), 16);
}

TEST(MemoryStream, TakeBufferEmptiesTheStream)
{
  CMemoryStream stream;
  stream.Write("abc", 3);
  // The buffer now belongs to the caller, who must release it with free and not delete. A second
  // call has nothing to give and returns null.
  std::uint8_t* buffer = stream.TakeBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::memcmp(buffer, "abc", 3), 0);
  std::free(buffer);
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.TakeBuffer(), nullptr);
}

TEST(MemoryStream, SeekPastTheEndReadsNothingAndWritesZerosInTheGap)
{
  CMemoryStream stream;
  stream.Write("ab", 2);
  // Seeking alone does not change the size. The write at 6 fills bytes 2 to 5 with zeros and makes
  // the size 7.
  stream.Seek(6);
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 0u);
  stream.Write("z", 1);
  ASSERT_EQ(stream.GetSize(), 7);
  EXPECT_EQ(std::memcmp(stream.GetData(), "ab\0\0\0\0z", 7), 0);
}

TEST(MemoryStream, GetPointerRefusesToReachPastTheEnd)
{
  CMemoryStream stream;
  stream.Write("abcdef", 6);
  stream.Seek(2);
  // The call also moves the position past the bytes asked for, from 2 to 5. Two more would end at
  // 7, beyond the size 6, so the next call returns null and the position stays at 5.
  std::uint8_t* pointer = stream.GetPointer(3);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(*pointer, 'c');
  EXPECT_EQ(stream.Tell(), 5);
  EXPECT_EQ(stream.GetPointer(2), nullptr);
  EXPECT_EQ(stream.Tell(), 5);
}

TEST(MemoryStream, ContentEqualsAndCopyFrom)
{
  CMemoryStream a, b;
  EXPECT_FALSE(a.ContentEquals(b)); // no buffers
  a.Write("hello", 5);
  b.CopyFrom(a);
  EXPECT_TRUE(a.ContentEquals(b));
  // Back at the start the write replaces the "h" only in b, which shows that CopyFrom gave b bytes
  // of its own.
  b.Seek(0);
  b.Write("j", 1);
  EXPECT_FALSE(a.ContentEquals(b));
}

TEST(Crc32, KnownAnswerAndZlibAgreement)
{
  CMemoryStream abc;
  abc.Write("abc", 3);
  EXPECT_EQ(Crc32OfStream(abc), 0x352441C2u);
  // The position is where the write left it, so taking the checksum does not disturb a stream in
  // use.
  EXPECT_EQ(abc.Tell(), 3);

  std::vector<std::uint8_t> bytes(100003);
  // A fixed start value makes the bytes the same on every run, so a failing length can be
  // repeated.
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  // The lengths lie at and around 8 and 65536, where code that works in blocks would go wrong, and
  // include the empty input.
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 63u, 65536u, 65537u, 100003u}) {
    const std::uint32_t ours = Crc32Final(Crc32Update(Crc32Init(), bytes.data(), length));
    const std::uint32_t theirs = static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(length)));
    EXPECT_EQ(ours, theirs) << length;
    CMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::uint32_t>(length));
    EXPECT_EQ(Crc32OfStream(stream), theirs) << length;
  }
}

TEST_F(StreamFileTest, DiskStreamSetSizeCutsAndExtends)
{
  CStdioStream stream;
  ASSERT_TRUE(stream.OpenPath("sized.bin", "wb"));
  stream.Write("abcdef", 6);
  // SetSize answers 0 for success. Cutting to 3 drops "def", and growing to 5 must add zeros and
  // not bring the old letters back.
  EXPECT_EQ(stream.SetSize(3), 0);
  EXPECT_EQ(stream.GetSize(), 3);
  EXPECT_EQ(stream.SetSize(5), 0);
  stream.Close();
  EXPECT_EQ(ReadFile("sized.bin"), std::string("abc\0\0", 5));
}

TEST(DiskStream, WithoutAFileEverythingAnswersItsDefault)
{
  CStdioStream stream;
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0u);
  EXPECT_EQ(stream.Write(buffer, 4), 0u);
  EXPECT_FALSE(stream.Seek(0));
  // Tell gives -1 and not 0, so a missing file can be told from the start of an open one, which
  // GetSize alone does not show.
  EXPECT_EQ(stream.Tell(), -1);
  EXPECT_EQ(stream.GetSize(), 0);
}

} // namespace
