/*
 * Checks loading a TGA into a frame and what the load does to the file itself. A load turns the
 * image into a run-length frame and replaces an uncompressed file by a compressed one; when that
 * write is impossible, the image must still load and the log must say why. Frames are compared by
 * the bytes they write as a record, so two loads count as equal only if those bytes are identical.
 */
#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ArchiveTree.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class FrameTgaLoading : public CFileTest
{
protected:
  // Lives as long as the fixture object, so the screen depth is 16 throughout a test. The 16-bit
  // frames expected from the loads depend on it.
  CScreenDepthScope m_screen{16};
};

// An uncompressed 32-bit TGA (type 2, bottom row first) of the frame.
std::string UncompressedTga(CFrame& frame)
{
  // The 18 byte TGA header. Only the low bytes of width (12) and height (14) are set, so the frame
  // must be smaller than 256 pixels each way. Byte 16 is the bits per pixel and byte 17 the number
  // of alpha bits.
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(frame.GetWidth());
  bytes[14] = static_cast<char>(frame.GetHeight());
  bytes[16] = 32;
  bytes[17] = 8;
  for (int y = frame.GetHeight() - 1; y >= 0; --y) {
    bytes.append(reinterpret_cast<const char*>(frame.GetPixelAddress(0, y)), 4u * frame.GetWidth());
  }
  return bytes;
}

std::string RecordBytesOf(const CFrame& frame)
{
  CFileHandle file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
  frame.WriteFrameFile(file);
  std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
  // Writing leaves the position at the end, so the stream is wound back before the record is read.
  file.Seek(0);
  file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

TEST_F(FrameTgaLoading, TgaThroughTheDefaultStepsReadsBackInPlaceByteIdentical)
{
  CFrame art;
  GraphicsTest::FillSprite32(art, 37, 23, 17);
  ASSERT_TRUE(WriteRleTga(art, "Art/Blob.tga", kOpenMakeFolders));
  CFrame frame;
  ASSERT_TRUE(frame.LoadTGA("Art/Blob.tga", nullptr, nullptr, 0));
  EXPECT_EQ(frame.GetBitDepth(), 16);
  EXPECT_NE(frame.GetFormat() & FrameEncodingMask, 0u);
  ASSERT_TRUE(frame.SaveFrameFile("Cache/Art/Blob.frm16", 0));
  const std::string written = ReadFile("Cache/Art/Blob.frm16");

  CFileHandle file;
  ASSERT_TRUE(file.Open("Cache/Art/Blob.frm16", kOpenRead | kOpenInMemory));
  // With this set the frame points into the file's buffer instead of copying the pixels, which the
  // two address checks below confirm.
  file.SetInPlaceReading(true);
  const auto size = static_cast<std::size_t>(file.GetSize());
  CFrame read;
  ASSERT_TRUE(read.ReadFrameFile(file));
  // The test takes over the buffer here, because the frame still uses it, and releases it with
  // free at the end.
  std::uint8_t* image = file.TakeBuffer();
  ASSERT_NE(image, nullptr);
  EXPECT_GE(read.GetPixelData(), image);
  EXPECT_LT(read.GetPixelData(), image + size);
  EXPECT_EQ(RecordBytesOf(read), written);
  // The frame must let go of the buffer before it is freed. Its destructor runs later, at the end
  // of the test, and would otherwise meet pointers into released memory.
  read.DetachFromBuffer(image, size);
  std::free(image);
}

TEST_F(FrameTgaLoading, UncompressedTgaIsRewrittenCompressedOnce)
{
  CFrame art;
  GraphicsTest::FillSprite32(art, 9, 6, 4);
  WriteFile("Art/Plain.tga", UncompressedTga(art));
  CFrame frame;
  ASSERT_TRUE(frame.LoadTGA("Art/Plain.tga", nullptr, nullptr, 0));
  EXPECT_TRUE(IsRleTga("Art/Plain.tga"));
  // The bytes after the first load are the reference: a second load finds the file compressed and
  // must leave it as it is.
  const std::string compressed = ReadFile("Art/Plain.tga");
  CFrame again;
  ASSERT_TRUE(again.LoadTGA("Art/Plain.tga", nullptr, nullptr, 0));
  EXPECT_EQ(ReadFile("Art/Plain.tga"), compressed);
  EXPECT_EQ(RecordBytesOf(again), RecordBytesOf(frame));
}

// A compressed copy that cannot be written on a full disk leaves the
// uncompressed image as it was, still loaded, and the log names it.
TEST_F(FrameTgaLoading, UncompressedTgaThatCannotBeRewrittenIsKeptAndLogged)
{
  CFrame art;
  GraphicsTest::FillSprite32(art, 9, 6, 4);
  const std::string plain = UncompressedTga(art);
  WriteFile("Art/Plain.tga", plain);
  // The sink is a plain function pointer, so its lambda cannot capture, and the list has to be
  // static to be reachable. It is cleared because it outlives a single run of the test.
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CFrame frame;
  {
    // The limit ends with this block, before the copy below is written.
    CFileSizeLimitScope full(0);
    ASSERT_TRUE(frame.LoadTGA("Art/Plain.tga", nullptr, nullptr, 0));
  }
  EXPECT_EQ(ReadFile("Art/Plain.tga"), plain);
  WriteFile("Art/Copy.tga", plain);
  // The same image loaded where the rewrite succeeds. The failed write must not change the frame,
  // and this second load must not add a log line.
  CFrame reference;
  ASSERT_TRUE(reference.LoadTGA("Art/Copy.tga", nullptr, nullptr, 0));
  EXPECT_EQ(RecordBytesOf(frame), RecordBytesOf(reference));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Art/Plain.tga: image not compressed in place (the write failed); the old file is kept"}));
}

// An uncompressed image where it cannot be written (the game's read-only
// data archive) is shown as it stands: the log says why it stays
// uncompressed, and the game goes on.
TEST_F(FrameTgaLoading, UncompressedTgaInAReadOnlyArchiveIsLoadedAsItStands)
{
  CFrame art;
  GraphicsTest::FillSprite32(art, 9, 6, 4);
  const std::string plain = UncompressedTga(art);
  WriteFile("src/Art/Plain.tga", plain);
  WriteFile("Art/Copy.tga", plain);
  CFrame reference;
  // The reference is loaded from a loose, writable file before the archive is mounted.
  ASSERT_TRUE(reference.LoadTGA("Art/Copy.tga", nullptr, nullptr, 0));
  ASSERT_TRUE(Run("cd src && zip -0 -r ../Data.ZIP Art"));
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  MountArchives("Data", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  CFrame frame;
  EXPECT_TRUE(frame.LoadTGA("Art/Plain.tga", nullptr, nullptr, 0));
  // The mount, the base folder and the sink are not tied to this test's objects, so they are put
  // back by hand.
  UnmountArchives();
  SetBaseFolder(".");
  SetContentLogSink(nullptr);
  EXPECT_EQ(RecordBytesOf(frame), RecordBytesOf(reference));
  EXPECT_EQ(ReadFile("src/Art/Plain.tga"), plain);
  // Just the beginning of the line is compared, and other lines may stand beside it.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Art/Plain.tga: is an uncompressed TGA and is write protected", 0) == 0;
  })) << testing::PrintToString(lines);
}

TEST_F(FrameTgaLoading, MissingFileGivesFalse)
{
  CFrame frame;
  EXPECT_FALSE(frame.LoadTGA("Art/None.tga", nullptr, nullptr, 0));
}

// A step that loads another TGA while the first load is under way.
class CRecursiveStep : public CFrameLoadStep
{
public:
  CRecursiveStep() : CFrameLoadStep(FrameStepConvert) {}
  CFrameLoadStep* Clone() const override { return new CRecursiveStep(); }
  bool Apply(CFrame&, const CRect&, const CFrameLoadSteps&) override
  {
    CFrame inner;
    return inner.LoadTGA("Art/Blob.tga", nullptr, nullptr, 0);
  }
};

TEST_F(FrameTgaLoading, LoadingFromInsideALoadIsFatal)
{
  // The file has to exist and load, so that the outer load gets as far as running its steps.
  CFrame art;
  GraphicsTest::FillSprite32(art, 5, 5, 1);
  ASSERT_TRUE(WriteRleTga(art, "Art/Blob.tga", kOpenMakeFolders));
  CFrameLoadSteps steps;
  steps.InsertStep(new CRecursiveStep());
  CFrame frame;
  // The load runs in a child process, because it is expected to end the program with code 255
  // rather than return.
  EXPECT_EXIT(frame.LoadTGA("Art/Blob.tga", &steps, nullptr, 0), testing::ExitedWithCode(255), "");
}

} // namespace
