// Graphics writers report a write that is refused or cut short, and a close
// that cannot store the bytes still buffered, instead of answering success;
// what they replace stays as it was.

#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/LimitedStream.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/TextObjectFile.h"
#include "graphics/BmpImage.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------
// Frame records through a stream that takes only so many bytes

struct SRecordOutcome {
  bool written = false;
  bool closed = false;
  std::vector<std::uint8_t> bytes;
};

SRecordOutcome WriteRecord(const CFrame& frame, std::uint32_t budget)
{
  CFileHandle file;
  file.AttachStream(new CLimitedStream(budget), kOpenCreate | kOpenWrite);
  SRecordOutcome outcome;
  outcome.written = frame.WriteFrameFile(file);
  outcome.bytes.resize(static_cast<std::size_t>(file.GetSize()));
  file.Seek(0);
  file.Read(outcome.bytes.data(), static_cast<std::uint32_t>(outcome.bytes.size()));
  outcome.closed = file.Close();
  return outcome;
}

TEST(FrameRecordWriteFailure, EveryCutIsReportedAndAWholeRecordIsUnchanged)
{
  CFrame plain, packed, byteRuns;
  plain.Create(10, 4, 16);
  GraphicsTest::MakePackedSprite16(packed, 33, 17, 5); // main, alpha and translucent blocks
  GraphicsTest::MakeByteRunSprite16(byteRuns, 21, 9, 8);
  for (const CFrame* frame : {&plain, &packed, &byteRuns}) {
    const SRecordOutcome whole = WriteRecord(*frame, UINT32_MAX);
    EXPECT_TRUE(whole.written);
    EXPECT_TRUE(whole.closed);
    for (std::uint32_t budget = 0; budget < whole.bytes.size(); ++budget) {
      const SRecordOutcome cut = WriteRecord(*frame, budget);
      EXPECT_FALSE(cut.written) << "bytes taken: " << budget;
      EXPECT_FALSE(cut.closed) << "bytes taken: " << budget;
      // What was taken is the start of the whole record.
      EXPECT_TRUE(std::equal(cut.bytes.begin(), cut.bytes.end(), whole.bytes.begin()));
    }
  }
}

// ---------------------------------------------------------------------------
// Writers of whole disk files on a disk that fills up

// What a failed write leaves at the writer's path.
enum class EAfterFailure {
  Anything,   // a cache the reader checks
  OldContent, // the file it was to replace, untouched
  NoFile,     // a file its reader would take as it is, short or not
};

struct SImageWriter {
  const char* name;
  const char* output;
  EAfterFailure after;
  bool (*write)(bool large);
};

bool SaveFrame(bool large)
{
  CFrame frame;
  GraphicsTest::MakePackedSprite16(frame, large ? 300 : 8, large ? 200 : 6, 11);
  return frame.SaveFrameFile("Cache/Art/Sprite.frm16", 0);
}

bool WriteSequenceCache(bool large)
{
  CSequence sequence;
  sequence.ResetProperties();
  for (int i = 0; i < (large ? 20 : 1); ++i) {
    auto* frame = new CFrame();
    GraphicsTest::MakePackedSprite16(*frame, large ? 60 : 4, large ? 40 : 3, static_cast<std::uint32_t>(i));
    sequence.AddFrame(frame);
  }
  return WriteCacheFile(&sequence, "Cache/Sequences/Walk.seq16");
}

bool WriteTga(bool large)
{
  CFrame frame;
  GraphicsTest::FillSprite32(frame, large ? 300 : 8, large ? 200 : 6, 12);
  return WriteRleTga(frame, "Art/Sprite.tga", kOpenMakeFolders);
}

bool WriteBmp(bool large)
{
  CFrame frame;
  GraphicsTest::FillSprite32(frame, large ? 300 : 8, large ? 200 : 6, 13);
  CFrame rgb;
  rgb.Create(frame.GetWidth(), frame.GetHeight(), 24);
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      std::memcpy(rgb.GetPixelAddress(x, y), frame.GetPixelAddress(x, y), 3);
    }
  }
  return WriteFrameBmp(rgb, "Palettes/Picture.bmp", kOpenMakeFolders);
}

bool SavePaletteTable(bool large)
{
  CPaletteValue table;
  table.SetKind(large ? PaletteKindInverse555 : PaletteKindRemap);
  return table.Save("Table.pal");
}

const SImageWriter kImageWriters[] = {
    {"SaveFrameFile", "Cache/Art/Sprite.frm16", EAfterFailure::Anything, &SaveFrame},
    {"WriteCacheFile", "Cache/Sequences/Walk.seq16", EAfterFailure::Anything, &WriteSequenceCache},
    {"WriteRleTga", "Art/Sprite.tga", EAfterFailure::OldContent, &WriteTga},
    {"WriteFrameBmp", "Palettes/Picture.bmp", EAfterFailure::OldContent, &WriteBmp},
    {"PaletteValueSave", "Table.pal", EAfterFailure::OldContent, &SavePaletteTable},
};

// How much of a file of the given size the disk takes. A small file waits in
// the runtime's buffer until the close writes it.
struct SDiskRoom {
  const char* name;
  bool large;
  std::uint64_t (*room)(std::uint64_t fileSize);
};

const SDiskRoom kDiskRooms[] = {
    {"SmallFileNothingFits", false, [](std::uint64_t) { return std::uint64_t(0); }},
    {"SmallFileLastByteMissing", false, [](std::uint64_t fileSize) { return fileSize - 1; }},
    {"NothingFits", true, [](std::uint64_t) { return std::uint64_t(0); }},
    {"DiskFillsMidway", true, [](std::uint64_t fileSize) { return fileSize / 2; }},
    {"LastByteMissing", true, [](std::uint64_t fileSize) { return fileSize - 1; }},
};

void PrintTo(const SImageWriter& writer, std::ostream* out)
{
  *out << writer.name;
}

void PrintTo(const SDiskRoom& room, std::ostream* out)
{
  *out << room.name;
}

class ImageWriteFailure : public CFileTest, public testing::WithParamInterface<std::tuple<SImageWriter, SDiskRoom>>
{
};

TEST_P(ImageWriteFailure, WriterAnswersFalse)
{
  const auto& [writer, room] = GetParam();
  // With room on the disk the write goes through and tells the file's size.
  ASSERT_TRUE(writer.write(room.large));
  const std::uint64_t fileSize = std::filesystem::file_size(writer.output);
  const std::string oldContent = "the file as it was";
  WriteFile(writer.output, oldContent);
  {
    CFileSizeLimitScope full(room.room(fileSize));
    EXPECT_FALSE(writer.write(room.large));
  }
  switch (writer.after) {
  case EAfterFailure::Anything:
    break;
  case EAfterFailure::OldContent:
    EXPECT_EQ(ReadFile(writer.output), oldContent);
    EXPECT_FALSE(std::filesystem::exists(std::string(writer.output) + ".tmp"));
    break;
  case EAfterFailure::NoFile:
    EXPECT_FALSE(std::filesystem::exists(writer.output));
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(WritersAndRooms, ImageWriteFailure,
                         testing::Combine(testing::ValuesIn(kImageWriters), testing::ValuesIn(kDiskRooms)),
                         [](const testing::TestParamInfo<ImageWriteFailure::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

using PropertiesWriteFailure = CFileTest;

// A default properties file that cannot be written whole is the same fault
// as one that cannot be created (a read-only folder or archive): the sequence
// keeps its defaults, the log says why, and no part-written file is left.
TEST_F(PropertiesWriteFailure, PropertiesFileCutShortKeepsTheDefaultsAndIsLogged)
{
  std::filesystem::create_directories("Sequences/-Blink");
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CSequence sequence;
  sequence.SetPropertyFromText("Frames Per Second", "3", nullptr);
  {
    CFileSizeLimitScope full(10);
    sequence.LoadProperties("Sequences", "Blink");
  }
  SetContentLogSink(nullptr);
  CSequence defaults;
  defaults.ResetProperties();
  EXPECT_EQ(CompareObjects(&sequence, &defaults), 0);
  EXPECT_FALSE(std::filesystem::exists("Sequences/-Blink/Properties.txt"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Sequences/-Blink/Properties.txt: the sequence \"Sequences/Blink\" has no Properties.txt"),
            std::string::npos)
      << lines[0];
}

} // namespace
