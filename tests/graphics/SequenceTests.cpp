/*
 * Checks that a CSequence builds its load steps, shifts its frames, and survives a trip through
 * its cache and properties files. Most file tests build a source sequence, write it or its bytes
 * under Cache/Sequences, and load that into a fresh sequence by folder and name. Damaged files are
 * made by editing the bytes BinaryOf returns, so those tests depend on where fields lie in the
 * format. The screen depth is shared state: it picks the file extension, so the fixture holds it
 * at 16 while its tests read and write .seq16 files.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ClassInfo.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Keeps the list order, so comparing the result checks both which steps exist and the order in
// which they would run.
std::vector<int> TypesOf(const CFrameLoadSteps& list)
{
  std::vector<int> types;
  for (CFrameLoadStep* step = list.GetFirst(); step != nullptr; step = step->GetNext()) {
    types.push_back(step->GetType());
  }
  return types;
}

// The frame is handed on as a raw pointer; callers here pass it straight to AddFrame and do not
// delete it. The seed picks the pixel content, so sprites made with equal arguments can be
// rebuilt.
CFrame* MakeSprite(int width, int height, int offsetX, int offsetY, std::uint32_t seed)
{
  auto* frame = new CFrame();
  GraphicsTest::MakePackedSprite16(*frame, width, height, seed);
  frame->SetOffsets(offsetX, offsetY);
  return frame;
}

// A sequence of three sprites and an empty entry.
void FillSequence(CSequence& sequence)
{
  // The constructor leaves load flags of 1, while ResetProperties sets the full defaults (flags
  // 7), so it runs before frames are added.
  sequence.ResetProperties();
  sequence.AddFrame(MakeSprite(13, 7, -6, -3, 1));
  // The null entry keeps its index: the 8 x 9 sprite is frame 2, not frame 1, and the count is 4.
  sequence.AddFrame(nullptr);
  sequence.AddFrame(MakeSprite(8, 9, -4, -8, 2));
  sequence.AddFrame(MakeSprite(21, 3, 0, 0, 3));
}

using GraphicsTest::BinaryOf;

TEST(Sequence, ClassInfoAndDefaults)
{
  EXPECT_FLOAT_EQ(CSequence::GetStaticClassInfo()->GetVersion(), 586.0f);
  CSequence sequence;
  // A newly built sequence differs from one with default properties: its flags go from 1 to 7 only
  // with ResetProperties.
  EXPECT_EQ(sequence.GetLoadFlags(), 1u);
  EXPECT_EQ(sequence.GetFrameCount(), 0u);
  EXPECT_EQ(sequence.GetBounds(), kEmptySequenceBounds);
  sequence.ResetProperties();
  EXPECT_EQ(sequence.GetLoadFlags(), 7u);
  EXPECT_EQ(sequence.GetBlitter(), &TransparentMaskBlitter());
  EXPECT_FLOAT_EQ(sequence.GetFramesPerSecond(), 30.0f);
  // An index past the end gives null, even with no frames at all.
  EXPECT_EQ(sequence.GetFrame(0), nullptr);
}

TEST(Sequence, LoadStepsFromTheLoadFlags)
{
  CScreenDepthScope screen(16);
  CSequence sequence;
  sequence.ResetProperties();
  // With default flags the 16-bit screen needs these six steps; the numbers are step types, not
  // positions.
  EXPECT_EQ(TypesOf(*sequence.GetLoadSteps(nullptr)), (std::vector<int>{2, 3, 5, 6, 7, 10}));

  sequence.SetPropertyFromText("Use 8 Bit Alpha", "1", nullptr);
  CFrameLoadSteps* steps = sequence.GetLoadSteps(nullptr);
  // FindStep looks up by type: 7 and 10 could not be positions in a list of six.
  EXPECT_EQ(dynamic_cast<CEncodeStep*>(steps->FindStep(7))->GetVariant(), ERunLengthVariant::Alpha);
  EXPECT_EQ(dynamic_cast<CAlphaCutOffStep*>(steps->FindStep(3))->GetThreshold(), 1);

  CSequence bias;
  bias.ResetProperties();
  bias.SetPropertyFromText("Blit Type", "Blend Black Bias", nullptr);
  bias.SetPropertyFromText("Blended With Black", "0", nullptr);
  bias.SetPropertyFromText("Crop Clor 0", "0", nullptr);
  bias.SetPropertyFromText("Dither", "1", nullptr);
  steps = bias.GetLoadSteps(nullptr);
  // Here a step of type 4 stands where the default list has type 5; the rest of the order is
  // unchanged.
  EXPECT_EQ(TypesOf(*steps), (std::vector<int>{2, 3, 4, 6, 7, 10}));
  EXPECT_TRUE(dynamic_cast<CConvertStep*>(steps->FindStep(10))->IsDithering());
}

TEST(Sequence, OffsetsMoveTheFramesAndTheBounds)
{
  CSequence sequence;
  FillSequence(sequence);
  const CRect before = sequence.GetBounds();
  // The bounds are the union of the three sprites: left -6 and bottom -3 + 7 = 4 from the first,
  // top -8 from the second, right 0 + 21 = 21 from the third. The empty entry adds nothing.
  EXPECT_EQ(before, CRect(-6, -8, 21, 4));
  sequence.SetPropertyFromText("X Offset", "5", nullptr);
  // The property is subtracted from each frame's offset: -6 - 5 = -11, and the bounds move left by
  // the same 5.
  EXPECT_EQ(sequence.GetFrame(0)->GetOffsetX(), -11);
  EXPECT_EQ(sequence.GetBounds(), CRect(-11, -8, 16, 4));
  // The value is absolute, not added to the last one, so setting 0 undoes the 5 exactly.
  sequence.SetPropertyFromText("X Offset", "0", nullptr);
  EXPECT_EQ(sequence.GetBounds(), before);
  sequence.SetPropertyFromText("Y Offset", "-2", nullptr);
  // Subtracting a negative value moves the frame down: -8 - (-2) = -6.
  EXPECT_EQ(sequence.GetFrame(2)->GetOffsetY(), -6);
}

TEST(Sequence, LegacyBlackBiasKeyChoosesTheBlitter)
{
  CTextObjectFile file;
  const char text[] = "CSequence\r\n{\r\n\tLoad Black Bias=1\r\n}\r\n";
  // The size less one leaves out the terminating zero, so the stream holds only the text itself.
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(sizeof text - 1));
  std::memcpy(buffer, text, sizeof text - 1);
  file.AttachStream(new CMemoryStream(buffer, sizeof text - 1), kOpenRead, true);
  char line[1024];
  // Takes the class name line off the stream, so that LoadFromText starts at the opening brace.
  file.ReadLine(line, sizeof line);
  CSequence sequence;
  sequence.LoadFromText(file);
  // The text has no "Blit Type", so the blitter can only come from the old key.
  EXPECT_EQ(sequence.GetBlitter(), &BlendBlackBiasBlitter());
}

TEST(Sequence, AnimationFrameFromTheTickCount)
{
  for (std::uint32_t step = 0; step < 8; ++step) {
    // Ticks are milliseconds: at 10 frames per second each frame lasts 100 of them, so tick 300
    // shows frame 3.
    EXPECT_EQ(GetAnimationFrameAtTick(step * 100, 8, 0, 10.0f), step);
  }
  // Frame 8 of 8 wraps round to 0.
  EXPECT_EQ(GetAnimationFrameAtTick(800, 8, 0, 10.0f), 0u);
  EXPECT_EQ(GetAnimationFrameAtTick(0, 8, 3, 10.0f), 3u);
  // 0x8003 is 32771, which is also 3 modulo 8, so the start frame comes out as 3 with or without
  // its top bit.
  EXPECT_EQ(GetAnimationFrameAtTick(0, 8, 0x8003, 10.0f), 3u);
  // A sequence with no frames gives 0, so callers need no check before asking.
  EXPECT_EQ(GetAnimationFrameAtTick(12345, 0, 0, 10.0f), 0u);
}

TEST(Sequence, CachePathsFollowTheDepth)
{
  struct SCase {
    int depth;
    const char* folder;
    const char* name;
    const char* path;
  };
  // At 24 and 32 bits a '-' goes before the last part of the path, even when the name holds a
  // folder itself: "Units/Walker" becomes "Units/-Walker". Depths 8 and 15 get the bare "seq"
  // extension.
  const SCase cases[] = {
      {16, "Sequences/Interface", "Loading Spinner", "Cache/Sequences/Interface/Loading Spinner.seq16"},
      {24, "Sequences/Interface", "Loading Spinner", "Cache/Sequences/Interface/-Loading Spinner.seq24"},
      {32, "Sequences", "Units/Walker", "Cache/Sequences/Units/-Walker.seq32"},
      {8, "Sequences", "Dot", "Cache/Sequences/Dot.seq"},
      {15, "Sequences", "Dot", "Cache/Sequences/Dot.seq"},
  };
  CRefString path;
  CFrameLoadSteps steps;
  for (const SCase& c : cases) {
    steps.SetDepth(c.depth);
    BuildSequenceFilePath(path, c.folder, c.name, &steps);
    EXPECT_STREQ(path.GetText(), c.path) << c.depth;
  }
  // Must run before the scope below, which changes the depth the extension is taken from.
  EXPECT_STREQ(GetSequenceExtension(), "seq");
  CScreenDepthScope screen(16);
  EXPECT_STREQ(GetSequenceExtension(), "seq16");
}

class SequenceFiles : public CFileTest
{
protected:
  // As a member it lasts for the whole test body, so LoadFile looks for the .seq16 names the tests
  // write.
  CScreenDepthScope m_screen{16};
};

TEST_F(SequenceFiles, CacheFilesReadBackInPlaceToTheSameBytes)
{
  CSequence source;
  FillSequence(source);
  // 12.5 differs from the default 30, so finding it after the load proves it was read from the
  // file.
  source.SetPropertyFromText("Frames Per Second", "12.5", nullptr);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Sequences/Test.seq16"));
  const std::string written = ReadFile("Cache/Sequences/Test.seq16");
  EXPECT_EQ(written, BinaryOf(&source));

  CSequence sequence;
  ASSERT_TRUE(sequence.LoadFile("Sequences", "Test"));
  // The loaded frames live in the file's own buffer, so the last check below also shows that such
  // frames can be written out again unchanged.
  EXPECT_TRUE(sequence.HoldsInPlaceBuffer());
  EXPECT_EQ(sequence.GetFrameCount(), 4u);
  EXPECT_EQ(sequence.GetFrame(1), nullptr);
  EXPECT_EQ(sequence.GetBounds(), source.GetBounds());
  EXPECT_FLOAT_EQ(sequence.GetFramesPerSecond(), 12.5f);
  EXPECT_TRUE(sequence.GetFrame(0)->ValidateRunLengthStreams());
  EXPECT_EQ(BinaryOf(&sequence), written);
}

TEST_F(SequenceFiles, EmptyFramesAreWrittenAsEmptyEntries)
{
  CSequence source;
  source.ResetProperties();
  auto* flat = new CFrame();
  // Zero width with a height of 5: the frame object exists but has no pixels, so it is stored like
  // a null entry and comes back as null, while the next sprite keeps index 1.
  flat->Create(0, 5, 16);
  source.AddFrame(flat);
  source.AddFrame(MakeSprite(4, 4, 0, 0, 9));
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Sequences/Flat.seq16"));
  CSequence sequence;
  ASSERT_TRUE(sequence.LoadFile("Sequences", "Flat"));
  EXPECT_EQ(sequence.GetFrame(0), nullptr);
  EXPECT_NE(sequence.GetFrame(1), nullptr);
}

TEST_F(SequenceFiles, TruncatedAndDamagedCachesAreRejected)
{
  CSequence source;
  FillSequence(source);
  const std::string bytes = BinaryOf(&source);
  // Tries every shorter prefix, from an empty file to one byte missing, so a cut inside any field
  // or frame must be noticed. A failed load must also leave no frames behind.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    WriteFile("Cache/Sequences/Cut.seq16", bytes.substr(0, length));
    CSequence sequence;
    EXPECT_FALSE(sequence.LoadFile("Sequences", "Cut")) << "length " << length;
    EXPECT_EQ(sequence.GetFrameCount(), 0u);
  }
  std::string hugeCount = bytes;
  // Bytes 8 to 11 are taken as the frame count, low byte first: 4 becomes 0x7F0000FF, still
  // positive as a signed number but far more entries than the file can hold.
  hugeCount[8] = '\xFF';
  hugeCount[11] = '\x7F';
  WriteFile("Cache/Sequences/Huge.seq16", hugeCount);
  CSequence sequence;
  EXPECT_FALSE(sequence.LoadFile("Sequences", "Huge"));
  EXPECT_FALSE(sequence.LoadFile("Sequences", "Missing"));
}

// The bounds as they lie in a cache file.
std::string BoundsBytes(const CRect& bounds)
{
  std::string bytes;
  for (const std::int32_t side : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
    for (int i = 0; i < 4; ++i) {
      // The cast to unsigned makes the shift well defined for negative sides; -6 gives FA FF FF
      // FF.
      bytes += static_cast<char>(static_cast<std::uint32_t>(side) >> (8 * i));
    }
  }
  return bytes;
}

TEST_F(SequenceFiles, FrameRecordSizesInACacheAreCheckedWithoutOverflow)
{
  CSequence source;
  source.ResetProperties();
  source.AddFrame(MakeSprite(5, 4, 0, 0, 1));
  const std::string bytes = BinaryOf(&source);
  // Finds the bounds by their content rather than by a fixed offset, so the test still works if
  // the properties before them change length.
  const std::size_t bounds = bytes.find(BoundsBytes(source.GetBounds()));
  ASSERT_NE(bounds, std::string::npos);
  // The one frame entry: its presence byte, then its record, replaced by a
  // record header of every size that claims no pixels.
  const std::string before = bytes.substr(0, bounds + 17);
  // The sizes are picked to upset 32-bit sums: 32768 x 32768 pixels of two bytes is 2^31, and
  // 65535 x 65535 of them is more than 2^32.
  for (const std::uint16_t width : {0, 1, 32768, 65535}) {
    for (const std::uint16_t height : {0, 1, 32768, 65535}) {
      std::string record(28, '\0');
      record[0] = '.';
      std::memcpy(record.data() + 6, &width, 2);
      std::memcpy(record.data() + 8, &height, 2);
      const std::uint32_t format = FrameDepth16;
      std::memcpy(record.data() + 12, &format, 4);
      WriteFile("Cache/Sequences/Sizes.seq16", before + record);
      CSequence sequence;
      // No pixel data follows the record, so it is acceptable only when it needs none; even 1 x 1
      // must fail.
      EXPECT_EQ(sequence.LoadFile("Sequences", "Sizes"), width == 0 || height == 0) << width << " x " << height;
    }
  }
}

TEST_F(SequenceFiles, BoundsOutsideEveryFrameAreRefused)
{
  CSequence source;
  FillSequence(source);
  const std::string bytes = BinaryOf(&source);
  const std::size_t at = bytes.find(BoundsBytes(source.GetBounds()));
  ASSERT_NE(at, std::string::npos);
  const std::int32_t empty[4] = {kEmptySequenceBounds.left, kEmptySequenceBounds.top, kEmptySequenceBounds.right,
                                 kEmptySequenceBounds.bottom};
  // Frames' sides lie from -32768 (a 16-bit offset) to 98302 (the largest
  // offset plus the largest size); each side may also hold its empty value.
  const std::int32_t values[] = {INT32_MIN, -999999, -32769, -32768, 0, 98302, 98303, 99999, 999999, INT32_MAX};
  // Each pass damages one side of an otherwise good file. Sides are judged alone, not against each
  // other: a left of 98302 loads although the right side is 21.
  for (int side = 0; side < 4; ++side) {
    for (const std::int32_t value : values) {
      std::string damaged = bytes;
      for (int i = 0; i < 4; ++i) {
        // Sides are four bytes each, so side 2 (right) starts 8 bytes into the bounds.
        damaged[at + 4 * side + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
      }
      WriteFile("Cache/Sequences/Bounds.seq16", damaged);
      CSequence sequence;
      const bool sound = (value >= -32768 && value <= 98302) || value == empty[side];
      EXPECT_EQ(sequence.LoadFile("Sequences", "Bounds"), sound) << "side " << side << " = " << value;
      // A refused file must not leave the four frames that its intact entries describe.
      EXPECT_EQ(sequence.GetFrameCount(), sound ? 4u : 0u);
    }
  }
}

TEST_F(SequenceFiles, ZeroFramesLoadsAsFalseKeepingTheProperties)
{
  CSequence source;
  source.ResetProperties();
  source.SetPropertyFromText("Frames Per Second", "7", nullptr);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Sequences/None.seq16"));
  CSequence sequence;
  // False here does not mean untouched: the properties were read, so the rate is 7 and not the
  // default 30.
  EXPECT_FALSE(sequence.LoadFile("Sequences", "None"));
  EXPECT_FLOAT_EQ(sequence.GetFramesPerSecond(), 7.0f);
}

TEST_F(SequenceFiles, PropertiesFileIsReadOrCreated)
{
  CSequence created;
  // With no file to read, LoadProperties replaces this 3 by the default 30 and writes the defaults
  // out.
  created.SetFramesPerSecond(3.0f);
  std::filesystem::create_directories("Sequences/-Blink");
  created.LoadProperties("Sequences", "Blink");
  EXPECT_FLOAT_EQ(created.GetFramesPerSecond(), 30.0f);
  const std::string text = ReadFile("Sequences/-Blink/Properties.txt");
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(text.rfind("CSequence\r\n{\r\n", 0), 0u);
  EXPECT_NE(text.find("Blit Type=Transparent Mask\r\n"), std::string::npos);

  // Only one key is given; the flags of 7 below show that the missing ones take their defaults
  // rather than the constructor's values.
  WriteFile("Sequences/-Blink/Properties.txt", "CSequence\r\n{\r\n\tFrames Per Second=15\r\n}\r\n");
  CSequence read;
  read.LoadProperties("Sequences", "Blink");
  EXPECT_FLOAT_EQ(read.GetFramesPerSecond(), 15.0f);
  EXPECT_EQ(read.GetLoadFlags(), 7u);
}

TEST_F(SequenceFiles, TablesLoadOnFirstUse)
{
  CSequence source;
  FillSequence(source);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Sequences/Fx/Spark.seq16"));
  CSequenceTable table("Sequences");
  const char* names[] = {"Fx/Spark", "Fx/Missing"};
  table.SetEntries(names, 2);
  EXPECT_FALSE(table.IsItemLoaded(0));
  // SetEntries only records the names. The first request loads the file, and later ones return the
  // same object.
  CSequence* spark = table.GetSequence(0);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->GetFrameCount(), 4u);
  EXPECT_EQ(table.GetSequence(0), spark);
  CSequence* missing = table.GetSequence(1);
  // A missing file gives an empty sequence, not null.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetFrameCount(), 0u);
}

} // namespace
