/*
 * Checks the binary record a CFrame is stored in, and the files and extensions built on it.
 * Helpers write a frame into a memory stream and read a byte vector back either through the heap
 * or in place, where the frame's pixels can lie in the file's own buffer. The tests compare
 * records byte for byte, or cut, damage and forge them and expect a refusal. After reading in
 * place the order is fixed: take the buffer from the file, use the frame, detach it, then free the
 * buffer.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/RebuildableCacheScope.h"
#include "core/Stream.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

std::vector<std::uint8_t> WriteRecord(const CFrame& frame)
{
  CFileHandle file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
  frame.WriteFrameFile(file);
  const auto size = static_cast<std::uint32_t>(file.GetSize());
  std::vector<std::uint8_t> bytes(size);
  // Writing leaves the position at the end of the stream, so it is set back before the record is
  // read out.
  file.Seek(0);
  file.Read(bytes.data(), size);
  return bytes;
}

// A handle over a copy of the bytes, in memory, optionally reading in place.
void OpenBytes(CFileHandle& file, const std::vector<std::uint8_t>& bytes, bool inPlace)
{
  // The buffer comes from malloc because ReadRecord releases a taken buffer with free. An empty
  // input still asks for 1 byte, since malloc(0) may return null.
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (!bytes.empty()) {
    std::memcpy(buffer, bytes.data(), bytes.size());
  }
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(bytes.size())), kOpenRead);
  file.SetInPlaceReading(inPlace);
}

// Reads a record; in place the image is taken over and freed after the frame
// let go of it, as sequences do.
struct SReadResult {
  // When the read is refused, the other two fields keep their defaults.
  bool ok = false;
  std::vector<std::uint8_t> rewritten;
  // True when the frame's pixels point into the file's buffer and were not copied.
  bool pixelsInImage = false;
};

SReadResult ReadRecord(const std::vector<std::uint8_t>& bytes, bool inPlace)
{
  SReadResult result;
  CFileHandle file;
  OpenBytes(file, bytes, inPlace);
  const auto size = static_cast<std::size_t>(file.GetSize());
  CFrame frame;
  result.ok = frame.ReadFrameFile(file);
  // Once bytes were handed out, the frame may point into the buffer, so it is taken from the file
  // to outlive it. This is done for a refused record too, since the reader may have got part of
  // the way.
  std::uint8_t* image = file.GetBytesHandedOut() != 0 ? file.TakeBuffer() : nullptr;
  if (result.ok) {
    // Has to happen before the detaching below, while the pixels in the image are still attached
    // to the frame.
    result.rewritten = WriteRecord(frame);
    result.pixelsInImage = image != nullptr && frame.GetPixelData() >= image && frame.GetPixelData() < image + size;
  }
  if (image != nullptr) {
    // Detaching comes before free, or the frame would be left with pointers into released memory
    // when it is destroyed.
    frame.DetachFromBuffer(image, size);
    std::free(image);
  }
  return result;
}

void MakePlain16(CFrame& frame, int width, int height)
{
  frame.Create(width, height, 16);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Gives each pixel of these small frames its own nonzero value, so a shifted row or column
      // changes the bytes: (3, 2) holds 204.
      const std::uint16_t value = static_cast<std::uint16_t>(y * 100 + x + 1);
      std::memcpy(frame.GetPixelAddress(x, y), &value, 2);
    }
  }
}

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  std::uint32_t value;
  // The copy avoids a misaligned read, as a record field can start at any address.
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

TEST(FrameFile, PlainFrameRecordIsHeaderSizesPixelsThenRowOffsets)
{
  CFrame frame;
  MakePlain16(frame, 10, 4);
  frame.SetOffsets(-3, -2);
  const auto bytes = WriteRecord(frame);
  // 28 bytes of header and sizes, 10 x 4 pixels of 2 bytes, and one 4-byte offset for each of the
  // 4 rows: 124 in all.
  ASSERT_EQ(bytes.size(), 28u + 80u + 16u);
  // The offsets are stored with their sign turned: -3 and -2 appear as 3 and 2, low byte first.
  // Width 10 and height 4 follow at bytes 6 and 8.
  const std::uint8_t header[12] = {'.', 16, 3, 0, 2, 0, 10, 0, 4, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes.data(), header, 12));
  EXPECT_EQ(Le32(bytes, 12), frame.GetFormat());
  EXPECT_EQ(Le32(bytes, 16), 80u);
  EXPECT_EQ(Le32(bytes, 20), 0u);
  EXPECT_EQ(Le32(bytes, 24), 0u);
  EXPECT_EQ(0, std::memcmp(bytes.data() + 28, frame.GetPixelData(), 80));
  // The row table starts at 28 + 80 = 108. Its entries count pixels and not bytes: row 3 starts at
  // 30, although it is 60 bytes in.
  for (std::uint32_t row = 0; row < 4; ++row) {
    EXPECT_EQ(Le32(bytes, 108 + 4 * row), row * 10);
  }
}

TEST(FrameFile, RecordsReadBackToTheSameBytesInPlaceAndFromTheHeap)
{
  std::vector<std::pair<const char*, CFrame*>> frames;
  // The last of these is never created, so a frame without pixels has to make the round trip as
  // well.
  CFrame plain, plainOdd, plainOneRow, packed, byteRuns, empty;
  MakePlain16(plain, 10, 4);
  plain.SetOffsets(-3, -2);
  // An odd width and a single row are the shapes where padding or a missing row table would show.
  MakePlain16(plainOdd, 7, 3);
  MakePlain16(plainOneRow, 5, 1);
  GraphicsTest::MakePackedSprite16(packed, 33, 17, 5);
  packed.SetOffsets(12, -40);
  GraphicsTest::MakeByteRunSprite16(byteRuns, 21, 9, 8);
  for (CFrame* frame : {&plain, &plainOdd, &plainOneRow, &packed, &byteRuns, &empty}) {
    const auto bytes = WriteRecord(*frame);
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(inPlace ? "in place" : "heap");
      const SReadResult result = ReadRecord(bytes, inPlace);
      ASSERT_TRUE(result.ok);
      // Writing the frame again must give the same bytes, which compares header, pixels and tables
      // at once.
      EXPECT_EQ(result.rewritten, bytes);
    }
  }
  // An encoded frame read in place uses the file's memory for its pixels.
  EXPECT_TRUE(ReadRecord(WriteRecord(packed), true).pixelsInImage);
}

TEST(FrameFile, ReadingRestoresTheOffsetsAndTheSize)
{
  CFrame source;
  GraphicsTest::MakePackedSprite16(source, 12, 6, 3);
  source.SetOffsets(-3, -2);
  CFileHandle file;
  OpenBytes(file, WriteRecord(source), false);
  CFrame frame;
  ASSERT_TRUE(frame.ReadFrameFile(file));
  // The record holds 3 for this offset, so reading has to turn the sign back.
  EXPECT_EQ(frame.GetOffsetX(), -3);
  EXPECT_EQ(frame.GetOffsetY(), -2);
  EXPECT_EQ(frame.GetWidth(), 12);
  EXPECT_EQ(frame.GetHeight(), 6);
  EXPECT_EQ(frame.GetFormat(), source.GetFormat());
}

TEST(FrameFile, EveryTruncationIsRejectedWithoutReadingPastTheEnd)
{
  CFrame packed, plain;
  GraphicsTest::MakePackedSprite16(packed, 19, 7, 11);
  MakePlain16(plain, 6, 3);
  for (CFrame* frame : {&packed, &plain}) {
    const auto bytes = WriteRecord(*frame);
    // Runs from the empty file to one byte short; the whole record is left out because it is
    // valid.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      // The cut copy has exactly this length, and so has the block OpenBytes makes from it. A read
      // past the end therefore leaves the allocation and can be caught by a memory checker.
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      for (bool inPlace : {false, true}) {
        EXPECT_FALSE(ReadRecord(cut, inPlace).ok) << "length " << length;
      }
    }
  }
}

TEST(FrameFile, DamagedRecordsAreRejectedOrReadSoundly)
{
  CFrame packed;
  GraphicsTest::MakePackedSprite16(packed, 23, 9, 21);
  const auto bytes = WriteRecord(packed);
  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(99);
  for (int trial = 0; trial < 400; ++trial) {
    auto damaged = bytes;
    const int flips = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < flips; ++i) {
      // Block sizes stay below the fatal limit: their top bytes are left alone.
      std::size_t at = random() % damaged.size();
      // Bytes 16 to 27 hold three 32-bit block sizes. A hit on one of their upper two bytes moves
      // to the lower two, for example from 19 to 17, so sizes change only in their low 16 bits.
      if (at >= 16 && at < 28 && at % 4 >= 2) {
        at -= 2;
      }
      damaged[at] = static_cast<std::uint8_t>(random());
    }
    CFileHandle file;
    OpenBytes(file, damaged, trial % 2 == 0);
    const auto size = static_cast<std::size_t>(file.GetSize());
    CFrame frame;
    // Damage may fall on plain pixel values or write the byte already there, so acceptance is
    // allowed. An accepted frame must have run-length streams that validate, since drawing walks
    // them.
    if (frame.ReadFrameFile(file)) {
      EXPECT_TRUE(frame.ValidateRunLengthStreams());
    }
    // The same order as in ReadRecord: take the buffer, detach the frame, free. It applies to
    // refused records too.
    if (std::uint8_t* image = file.GetBytesHandedOut() != 0 ? file.TakeBuffer() : nullptr) {
      frame.DetachFromBuffer(image, size);
      std::free(image);
    }
  }
}

TEST(FrameFile, WrongMagicAndInconsistentHeadersAreRejected)
{
  CFrame plain;
  MakePlain16(plain, 4, 4);
  auto bytes = WriteRecord(plain);
  auto wrongMagic = bytes;
  wrongMagic[0] = 'X';
  EXPECT_FALSE(ReadRecord(wrongMagic, false).ok);
  auto badTable = bytes;
  // 28 header bytes and 32 pixel bytes put the table at 60, so row 1 is the entry at 64. It held
  // 4, the width in pixels.
  badTable[28 + 32 + 4] = 7; // row 1 no longer at the pitch
  EXPECT_FALSE(ReadRecord(badTable, true).ok);
  auto noDepth = bytes;
  noDepth[12] = 0; // format without a depth
  EXPECT_FALSE(ReadRecord(noDepth, false).ok);
}

// A record header of the given size with one main block of blockSize bytes
// claimed (0: no pixels) and nothing after it.
std::vector<std::uint8_t> HeaderOfSize(std::uint16_t width, std::uint16_t height, std::uint32_t blockSize)
{
  std::vector<std::uint8_t> bytes(28, 0);
  bytes[0] = '.';
  std::memcpy(bytes.data() + 6, &width, 2);
  std::memcpy(bytes.data() + 8, &height, 2);
  const std::uint32_t format = FrameDepth16 | FrameEncodingPlain;
  std::memcpy(bytes.data() + 12, &format, 4);
  // Only the first of the three block sizes is set; those at 20 and 24 stay 0.
  std::memcpy(bytes.data() + 16, &blockSize, 4);
  return bytes;
}

TEST(FrameFile, SizesOfEveryRangeAreCheckedWithoutOverflow)
{
  // A record without pixels is sound only when it has no area; one that
  // claims pixels must hold them.
  const std::uint16_t sides[] = {0, 1, 255, 256, 32767, 32768, 65535};
  // The values lie at the limits of 8-bit, signed 16-bit and unsigned 16-bit numbers. 65535 x
  // 65535 no longer fits a signed 32-bit product, which a careless area check would trip over.
  for (const std::uint16_t width : sides) {
    for (const std::uint16_t height : sides) {
      for (const std::uint32_t blockSize : {0u, 4u, 0x400000u}) {
        for (const bool inPlace : {false, true}) {
          // A 0 x 255 record without pixels is accepted; a 1 x 1 record without pixels is refused,
          // and so is any record here that claims a block, as no bytes follow the header.
          const bool sound = blockSize == 0 && (width == 0 || height == 0);
          EXPECT_EQ(ReadRecord(HeaderOfSize(width, height, blockSize), inPlace).ok, sound)
              << width << " x " << height << ", block " << blockSize;
        }
      }
    }
  }
}

std::vector<std::uint8_t> HeaderWithMainSize(std::uint32_t size)
{
  std::vector<std::uint8_t> bytes(28, 0);
  bytes[0] = '.';
  // The sides are 16-bit numbers with the low byte first, so these two bytes make a 1 x 1 frame.
  bytes[6] = 1;
  bytes[8] = 1;
  const std::uint32_t format = FrameDepth16 | FrameEncodingPlain;
  std::memcpy(bytes.data() + 12, &format, 4);
  std::memcpy(bytes.data() + 16, &size, 4);
  return bytes;
}

TEST(FrameFile, BlockOfExactlyFourMebibytesIsNotFatal)
{
  // Accepted as a size; the record then lacks the bytes and is rejected.
  EXPECT_FALSE(ReadRecord(HeaderWithMainSize(0x400000), true).ok);
}

// Filled by the log sink below, a lambda that captures nothing and so needs a variable it can
// reach by itself.
std::vector<std::string> g_frameFileLog;

// A block no frame can have is damage the file's reader names; the record is
// refused and the program goes on. A cache is rebuilt without a word.
TEST(FrameFile, BlockOverFourMebibytesIsRefusedAndLogged)
{
  g_frameFileLog.clear();
  SetContentLogSink([](const char* line) { g_frameFileLog.emplace_back(line); });
  for (const bool inPlace : {false, true}) {
    // One byte over the limit of 0x400000, which itself passes the size check. Each of the two
    // refusals writes one log line.
    EXPECT_FALSE(ReadRecord(HeaderWithMainSize(0x400001), inPlace).ok);
  }
  {
    // Inside this scope the record counts as a cache that can be made again: still refused, but
    // without a log line. That is why the total below stays at 2.
    CRebuildableCacheScope rebuildable(true);
    EXPECT_FALSE(ReadRecord(HeaderWithMainSize(0xFFFFFFFF), false).ok);
  }
  // The sink is removed before the assertions, so a failing one cannot leave it installed for
  // later tests.
  SetContentLogSink(nullptr);
  ASSERT_EQ(g_frameFileLog.size(), 2u);
  for (const std::string& line : g_frameFileLog) {
    EXPECT_NE(line.find("The sequence or model file is corrupt"), std::string::npos) << line;
  }
}

TEST(FrameFile, ExtensionsFollowTheDepth)
{
  EXPECT_STREQ(GetFrameExtensionForDepth(8), "frm");
  EXPECT_STREQ(GetFrameExtensionForDepth(16), "frm16");
  EXPECT_STREQ(GetFrameExtensionForDepth(24), "frm24");
  EXPECT_STREQ(GetFrameExtensionForDepth(32), "frm32");
  EXPECT_EQ(GetFrameExtensionForDepth(15), nullptr);
  EXPECT_STREQ(GetFrameExtension(), "frm"); // no application object: 8 bits
  // From here on the screen depth is 16, and the extension follows it without an argument.
  CScreenDepthScope screen(16);
  EXPECT_STREQ(GetFrameExtension(), "frm16");
}

class FrameFileOnDisk : public CFileTest
{
};

TEST_F(FrameFileOnDisk, CacheFlagReadsFromTheCacheFolderAtTheScreenDepth)
{
  CScreenDepthScope screen(16);
  CFrame source;
  GraphicsTest::MakePackedSprite16(source, 9, 5, 2);
  // The path is spelled out here, while the load below names only folder and frame. The cache flag
  // has to supply "Cache/" and the screen depth the "frm16".
  ASSERT_TRUE(source.SaveFrameFile("Cache/Interface/Arrow.frm16", 0));
  CFrame frame;
  ASSERT_TRUE(frame.LoadFrameFile("Interface", "Arrow", nullptr, true, 0));
  EXPECT_EQ(WriteRecord(frame), WriteRecord(source));
  // The frame is still full from the load before, so the null pixels afterwards show that a failed
  // load empties it.
  EXPECT_FALSE(frame.LoadFrameFile("Interface", "Missing", nullptr, true, 0));
  EXPECT_EQ(frame.GetPixelData(), nullptr);
}

} // namespace
