// Frame tables: entries described by text files naming their frame class,
// frames read from the cache folder and built again from their source
// images when the cache file is missing or damaged, and borrowed entries.

#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/ClassInfo.h"
#include "core/ContentLog.h"
#include "core/PropertyBuilder.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/FrameFile.h"
#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A frame class with a property of its own, as interface frames have.
class CTestTintedFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CTestTintedFrame)
public:
  std::int32_t m_tint = 0;
};

IMPLEMENT_PERSISTENT(CTestTintedFrame, 1.0f, CPersistentFrame)

void CTestTintedFrame::DeclareProperties(CPropertyBuilder<CTestTintedFrame>& p)
{
  p.Int("Tint", &CTestTintedFrame::m_tint, 7);
}

namespace
{

class FrameTableFiles : public CFileTest
{
protected:
  CScreenDepthScope m_screen{16};

  void SetUp() override
  {
    CFileTest::SetUp();
    std::filesystem::create_directories("Icons");
  }

  // A 32-bit source image: a w x h opaque box of one colour inside a
  // transparent border of 2 pixels, written as a run-length TGA.
  static void WriteBoxImage(const char* path, int width, int height, std::uint8_t red)
  {
    CFrame image;
    image.Create(width + 4, height + 4, 32);
    image.Clear();
    for (int y = 2; y < 2 + height; ++y) {
      for (int x = 2; x < 2 + width; ++x) {
        std::uint8_t* pixel = image.GetPixelAddress(x, y);
        pixel[0] = 200; // blue, green, red, alpha
        pixel[1] = 40;
        pixel[2] = red;
        pixel[3] = 255;
      }
    }
    ASSERT_TRUE(WriteRleTga(image, path, 0));
  }

  // The colour drawn at (x, y) when the frame is drawn with its hot spot at
  // (10, 10) of a cleared 16-bit screen.
  static std::uint16_t DrawnPixel(CFrame* frame, int x, int y)
  {
    CFrame screen;
    screen.Create(40, 40, 16);
    screen.Clear();
    if (frame != nullptr) {
      screen.DrawFrame(frame, 10, 10, &TransparentMaskBlitter());
    }
    std::uint16_t pixel;
    std::memcpy(&pixel, screen.GetPixelAddress(x, y), 2);
    return pixel;
  }
};

TEST(PersistentFrame, RegisteredAsTheContentNamesIt)
{
  const CClassInfo* frame = CPersistentFrame::GetStaticClassInfo();
  EXPECT_STREQ(frame->GetClassName(), "CFrame");
  EXPECT_FALSE(frame->IsAbstract());
  ASSERT_NE(frame->GetBase(), nullptr);
  EXPECT_STREQ(frame->GetBase()->GetClassName(), "CFrameInterface");
  EXPECT_TRUE(frame->GetBase()->IsAbstract());
  EXPECT_EQ(frame->GetPropertyCount(), 0u);
  EXPECT_EQ(CClassRegistry::Get().FindClass("CFrame"), frame);
  CPersistentObject* object = CClassRegistry::Get().CreateObject("CFrame");
  CFrame* asFrame = CPersistentFrame::FrameOf(object);
  ASSERT_NE(asFrame, nullptr);
  asFrame->Create(3, 2, 16);
  EXPECT_EQ(asFrame->GetWidth(), 3);
  delete asFrame; // through the drawing surface's destructor
}

TEST_F(FrameTableFiles, EntryWithoutDescriptionReadsItsFrameFileAndWritesNoText)
{
  CFrame source;
  source.Create(6, 5, 16);
  source.SetOffsets(-3, -2);
  ASSERT_TRUE(source.SaveFrameFile("Cache/Icons/Arrow.frm16", 0));
  CFrameTable table;
  table.SetFolder("Icons");
  const char* names[] = {"Arrow"};
  table.SetEntries(names, 1);
  CFrame* frame = table.GetFrame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(table.GetEntry(0)->GetClassInfo(), CPersistentFrame::GetStaticClassInfo());
  EXPECT_EQ(frame->GetWidth(), 6);
  EXPECT_EQ(frame->GetOffsetX(), -3);
  EXPECT_FALSE(std::filesystem::exists("Icons/Arrow.TXT"));
}

TEST_F(FrameTableFiles, MissingFrameFileLeavesAFrameThatDrawsNothing)
{
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Nothing"};
  table.SetEntries(names, 1);
  CFrame* frame = table.GetFrame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetPixelData(), nullptr);
  EXPECT_EQ(DrawnPixel(frame, 10, 10), 0);
}

TEST_F(FrameTableFiles, DescriptionNamesTheFrameClass)
{
  WriteFile("Icons/Plain.TXT", "CFrame\r\n{\r\n}\r\n");
  WriteFile("Icons/Tinted.TXT", "CTestTintedFrame\r\n{\r\nTint=3\r\n}\r\n");
  WriteFile("Icons/Sloppy.TXT", "TestTintedFrame\r\n{\r\nNo Such Key=1\r\n  Tint=4\r\n");
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Plain", "Tinted", "Sloppy"};
  table.SetEntries(names, 3);
  EXPECT_EQ(table.GetEntry(0)->GetClassInfo(), CPersistentFrame::GetStaticClassInfo());
  auto* tinted = dynamic_cast<CTestTintedFrame*>(table.GetEntry(1));
  ASSERT_NE(tinted, nullptr);
  EXPECT_EQ(tinted->m_tint, 3);
  // A frame class with properties keeps its description in the writer's
  // layout; a plain frame's description is left as the author wrote it.
  auto* sloppy = dynamic_cast<CTestTintedFrame*>(table.GetEntry(2));
  ASSERT_NE(sloppy, nullptr);
  EXPECT_EQ(sloppy->m_tint, 4);
  EXPECT_EQ(ReadFile("Icons/Sloppy.TXT"), "CTestTintedFrame\r\n{\r\n\tTint=4\r\n}\r\n");
  EXPECT_EQ(ReadFile("Icons/Plain.TXT"), "CFrame\r\n{\r\n}\r\n");
}

TEST_F(FrameTableFiles, DescriptionOfAnotherClassLeavesTheEntryEmpty)
{
  WriteFile("Icons/Cut.TXT", "CVerticalCut\r\n{\r\nCut Offset=3\r\n}\r\n");
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Cut"};
  table.SetEntries(names, 1);
  EXPECT_EQ(table.GetEntry(0), nullptr);
  EXPECT_EQ(table.GetFrame(0), nullptr);
  EXPECT_FALSE(table.IsItemLoaded(0));
}

// The game writes descriptions on load: one that names no class it can make
// is thrown away like a damaged cache, and the log names it.
TEST_F(FrameTableFiles, DescriptionNamingNoClassIsReplaced)
{
  WriteFile("Icons/Bad.TXT", "CNoSuchFrame\r\n{\r\n}\r\n");
  WriteFile("Icons/Empty.TXT", "");
  WriteFile("Icons/Binary.TXT", std::string("\x01\x7f\xff", 3) + std::string(300, 'x') + "\r\n{\r\n");
  WriteFile("Tinted/Cut.TXT", "CTestTintedFr");
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CFrameTable plain(nullptr, "Icons");
  const char* names[] = {"Bad", "Empty", "Binary"};
  plain.SetEntries(names, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_NE(plain.GetFrame(i), nullptr);
    EXPECT_EQ(plain.GetEntry(i)->GetClassInfo(), CPersistentFrame::GetStaticClassInfo());
    EXPECT_FALSE(std::filesystem::exists(std::string("Icons/") + names[i] + ".TXT"));
  }
  CFrameTable tinted(CTestTintedFrame::GetStaticClassInfo(), "Tinted");
  const char* tintedNames[] = {"Cut"};
  tinted.SetEntries(tintedNames, 1);
  ASSERT_NE(dynamic_cast<CTestTintedFrame*>(tinted.GetEntry(0)), nullptr);
  EXPECT_EQ(ReadFile("Tinted/Cut.TXT"), "CTestTintedFrame\r\n{\r\n\tTint=7\r\n}\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Icons/Bad.TXT: description names no class the game can make (\"CNoSuchFrame\"); replaced");
  EXPECT_EQ(lines[1], "Icons/Empty.TXT: description names no class the game can make (\"\"); replaced");
  EXPECT_EQ(lines[2], "Icons/Binary.TXT: description names no class the game can make (\"???" + std::string(61, 'x') +
                          "...\"); replaced");
  EXPECT_EQ(lines[3], "Tinted/Cut.TXT: description names no class the game can make (\"CTestTintedFr\"); replaced");
}

TEST_F(FrameTableFiles, FrameClassWithPropertiesWritesItsDescription)
{
  CFrameTable table(CTestTintedFrame::GetStaticClassInfo(), "Icons");
  const char* names[] = {"New"};
  table.SetEntries(names, 1);
  auto* frame = dynamic_cast<CTestTintedFrame*>(table.GetEntry(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->m_tint, 7);
  EXPECT_EQ(ReadFile("Icons/New.TXT"), "CTestTintedFrame\r\n{\r\n\tTint=7\r\n}\r\n");
}

TEST_F(FrameTableFiles, CopiedEntriesStayTheLendersAfterClear)
{
  auto* lender = new CFrameTable(nullptr, "Icons");
  const char* names[] = {"A", "B"};
  lender->SetEntries(names, 2);
  CFrameTable borrower(nullptr, "Other");
  borrower.Resize(3);
  EXPECT_EQ(borrower.GetEntryCount(), 3);
  borrower.CopyEntry(1, *lender, 1);
  borrower.CopyEntry(2, *lender, 9); // past the end: entry 0
  EXPECT_STREQ(borrower.GetName(1), "B");
  EXPECT_STREQ(borrower.GetName(2), "A");
  EXPECT_EQ(borrower.GetEntry(1), lender->GetEntry(1));
  EXPECT_EQ(borrower.GetEntry(2), lender->GetEntry(0));
  borrower.Clear();
  EXPECT_EQ(borrower.GetEntryCount(), 0);
  EXPECT_NE(lender->GetFrame(1), nullptr);
  delete lender; // deletes each frame once (the sanitizer checks)

  // A borrower deleted while still holding borrowed entries deletes only its own.
  CFrameTable owner(nullptr, "Icons");
  owner.SetEntries(names, 2);
  {
    CFrameTable other(nullptr, "Other");
    other.Resize(2);
    other.CopyEntry(0, owner, 0);
    ASSERT_NE(other.GetFrame(1), nullptr); // its own, loaded from "Other"
  }
  EXPECT_NE(owner.GetFrame(0), nullptr);
}

// On a full disk the frame built from its image is still used; its cache is
// not written, and the log says so.
TEST_F(FrameTableFiles, ACacheThatCannotBeWrittenIsLoggedAndTheBuiltFrameUsed)
{
  WriteBoxImage("Icons/Box.tga", 6, 4, 250);
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Box"};
  {
    CFileSizeLimitScope full(0);
    table.SetEntries(names, 1);
    ASSERT_NE(table.GetFrame(0), nullptr);
    EXPECT_EQ(table.GetFrame(0)->GetWidth(), 6);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Cache/Icons/Box.frm16: cache not written (it is built again at the next start)"),
            lines.end());
  EXPECT_FALSE(std::filesystem::exists("Cache/Icons/Box.frm16"));
}

TEST_F(FrameTableFiles, DamagedCacheFileIsBuiltAgainFromItsImage)
{
  WriteBoxImage("Icons/Box.tga", 6, 4, 250);
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Box"};
  table.SetEntries(names, 1);
  // First use: no cache file yet; it is built from the image.
  CFrame* built = table.GetFrame(0);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetWidth(), 6);
  ASSERT_TRUE(std::filesystem::exists("Cache/Icons/Box.frm16"));
  const std::string good = ReadFile("Cache/Icons/Box.frm16");
  const std::uint16_t drawn = DrawnPixel(built, 12, 12);
  EXPECT_NE(drawn, 0);

  // Cut short, a main block size over the limit, a row table out of its block.
  std::string oversized = good;
  oversized[19] = 0x7F;
  std::string badRows = good;
  const std::uint32_t mainSize = static_cast<std::uint8_t>(good[16]) | static_cast<std::uint8_t>(good[17]) << 8;
  badRows[28 + mainSize + 1] = 0x70;
  for (const std::string& damaged : {good.substr(0, good.size() / 2), oversized, badRows}) {
    WriteFile("Cache/Icons/Box.frm16", damaged);
    table.SetEntries(names, 1);
    CFrame* frame = table.GetFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 6);
    EXPECT_EQ(DrawnPixel(frame, 12, 12), drawn);
    EXPECT_EQ(DrawnPixel(frame, 11, 11), 0);
    EXPECT_EQ(ReadFile("Cache/Icons/Box.frm16"), good);
  }
}

// Without an image to build it again from, a damaged frame file is refused
// with a line naming it, and the game goes on without its pixels.
TEST_F(FrameTableFiles, OversizedBlockWithoutAnImageIsRefusedAndNamed)
{
  CFrame source;
  source.Create(6, 5, 16);
  ASSERT_TRUE(source.SaveFrameFile("Cache/Icons/Lone.frm16", 0));
  std::string bytes = ReadFile("Cache/Icons/Lone.frm16");
  bytes[19] = 0x7F;
  WriteFile("Cache/Icons/Lone.frm16", bytes);
  static std::vector<std::string> lines;
  lines.clear();
  SetContentLogSink([](const char* line) { lines.emplace_back(line); });
  CFrameTable table(nullptr, "Icons");
  const char* names[] = {"Lone"};
  table.SetEntries(names, 1);
  CFrame* frame = table.GetFrame(0);
  EXPECT_TRUE(frame == nullptr || frame->GetPixelData() == nullptr);
  SetContentLogSink(nullptr);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Lone.frm16: The sequence or model file is corrupt") != std::string::npos;
  })) << testing::PrintToString(lines);
  EXPECT_EQ(ReadFile("Cache/Icons/Lone.frm16"), bytes) << "the damaged file is left for its author";
}

} // namespace
