// The interface frame table: frames by folder and name, loaded on first use,
// unloaded one by one, with a file-access log line for each load and unload;
// missing images and damaged descriptions leave usable (empty) entries.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/FileHandle.h"
#include "core/RefString.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/InterfaceFrame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Each test starts with three entries: 0 and 1 have a 9 x 7 image on disk, 2 has neither image nor
// description. Tests address entries by these numbers as well as by name, so the order of the
// names in SetUp matters.
class InterfaceFrameTableTest : public CFileTest
{
protected:
  // Declared before the table, so it is destroyed after it and the frames live and die under the
  // 16-bit screen depth.
  CScreenDepthScope m_screen{16};
  CInterfaceFrameTable m_table;

  void SetUp() override
  {
    CFileTest::SetUp();
    const char* names[] = {"Interface/Button", "Interface/Panel", "Art/Missing"};
    m_table.SetEntries(names, 3);
    // Opaque all over, so that the default steps keep its whole size.
    CFrame art;
    art.Create(9, 7, 32);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) {
        std::uint8_t* pixel = art.GetPixelAddress(x, y);
        pixel[0] = 30; // blue, green, red, alpha
        // Green reaches 20 * 8 = 160 and red 30 * 6 = 180, so both casts to a byte keep the value.
        pixel[1] = static_cast<std::uint8_t>(20 * x);
        pixel[2] = static_cast<std::uint8_t>(30 * y);
        pixel[3] = 255;
      }
    }
    ASSERT_TRUE(WriteRleTga(art, "Interface/Button.tga", kOpenMakeFolders));
    ASSERT_TRUE(WriteRleTga(art, "Interface/Panel.tga", kOpenMakeFolders));
    // Opened after the images are written, so that the first TakeLog returns just what the test
    // itself caused.
    ASSERT_TRUE(OpenFileAccessLog("access.log"));
  }

  void TearDown() override
  {
    // The table member is destroyed only after TearDown has returned, so its frames are deleted
    // here, ahead of the base fixture's cleanup.
    m_table.DeleteObjects();
    CFileTest::TearDown();
  }

  // The log written so far (closed and opened again to start a new one).
  std::string TakeLog()
  {
    CloseFileAccessLog();
    std::string log = ReadFile("access.log");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a string.
    EXPECT_TRUE(OpenFileAccessLog("access.log"));
    return log;
  }
};

TEST_F(InterfaceFrameTableTest, LoadsOnFirstRequestWithALogLine)
{
  CFrame* button = m_table.GetFrame("Interface", "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWidth(), 9);
  EXPECT_EQ(button->GetBitDepth(), 16);
  // Lookup ignores case. The same pointer comes back, and the single log line below shows that
  // this second request loaded nothing.
  EXPECT_EQ(m_table.GetFrame("interface", "BUTTON"), button);
  EXPECT_EQ(TakeLog(), "*** Loading Interface/Button ***\n");
  // Entries without a description are interface frames, and get one.
  EXPECT_EQ(m_table.GetEntry(0)->GetClassInfo(), CInterfaceFrame::GetStaticClassInfo());
  EXPECT_EQ(ReadFile("Interface/Button.TXT"), "CInterfaceFrame\r\n{\r\n\tCompressed=1\r\n}\r\n");
}

TEST_F(InterfaceFrameTableTest, UnloadOfAnEntryNeverLoadedLoadsItFirst)
{
  m_table.Unload("Interface", "Panel");
  // Both lines come from the one Unload call: it fetches the entry, which loads it, and then drops
  // it.
  EXPECT_EQ(TakeLog(), "*** Loading Interface/Panel ***\n*** Unloading Interface/Panel ***\n");
  EXPECT_FALSE(m_table.IsItemLoaded(1));
  // The next request loads it again.
  EXPECT_NE(m_table.GetFrame("Interface", "Panel"), nullptr);
  // A frame that was still held would be returned without a log line, so this line also proves
  // that the unload took effect.
  EXPECT_EQ(TakeLog(), "*** Loading Interface/Panel ***\n");
}

TEST_F(InterfaceFrameTableTest, UnloadFrameAndUnloadAt)
{
  CFrame* button = m_table.GetFrame("Interface", "Button");
  ASSERT_NE(button, nullptr);
  TakeLog();
  CFrame stranger;
  // No entry holds this frame, so the search by pointer finds nothing to unload. The indexes -1
  // and 3 below are the nearest ones outside the three entries. All four calls must leave both the
  // entry and the log alone.
  m_table.UnloadFrame(&stranger);
  m_table.UnloadFrame(nullptr);
  m_table.UnloadAt(-1);
  m_table.UnloadAt(3);
  EXPECT_TRUE(m_table.IsItemLoaded(0));
  EXPECT_EQ(TakeLog(), "");

  // The pointer dangles after this call, so the checks that follow go by index.
  m_table.UnloadFrame(button); // the sanitizer checks it is deleted once
  EXPECT_FALSE(m_table.IsItemLoaded(0));
  EXPECT_EQ(TakeLog(), "*** Unloading Interface/Button ***\n");
  // Unloading an entry that holds nothing only clears it again.
  m_table.UnloadAt(0);
  EXPECT_EQ(TakeLog(), "*** Unloading Interface/Button ***\n");
}

TEST_F(InterfaceFrameTableTest, TheLastHolderToLetGoUnloads)
{
  CFrame* first = m_table.AcquireFrame("Interface", "Button");
  ASSERT_NE(first, nullptr);
  // Acquiring by index counts on the same entry as acquiring by name, hence two holders.
  // ReleaseFrame then takes the count to 1 and ReleaseAt to 0, and that last step unloads the
  // frame.
  EXPECT_EQ(m_table.AcquireFrame(0), first);
  EXPECT_EQ(m_table.GetHolderCount(0), 2);
  EXPECT_EQ(m_table.GetHolderCount(1), 0);
  m_table.ReleaseFrame(first);
  EXPECT_TRUE(m_table.IsItemLoaded(0));
  EXPECT_EQ(first->GetWidth(), 9); // still alive (the sanitizer checks)
  m_table.ReleaseAt(0);
  EXPECT_FALSE(m_table.IsItemLoaded(0));
  EXPECT_EQ(m_table.GetHolderCount(0), 0);
  EXPECT_EQ(TakeLog(), "*** Loading Interface/Button ***\n*** Unloading Interface/Button ***\n");
}

TEST_F(InterfaceFrameTableTest, ReleasesNobodyHoldsChangeNothing)
{
  CFrame* panel = m_table.GetFrame("Interface", "Panel");
  ASSERT_NE(panel, nullptr);
  TakeLog();
  CFrame stranger;
  // GetFrame takes no hold, so the count is 0 here. A release must stop there instead of treating
  // the entry as let go by its last holder.
  m_table.ReleaseAt(1); // fetched, never held
  m_table.ReleaseAt(-1);
  m_table.ReleaseAt(3);
  m_table.ReleaseFrame(&stranger);
  m_table.ReleaseFrame(nullptr);
  EXPECT_TRUE(m_table.IsItemLoaded(1));
  EXPECT_EQ(TakeLog(), "");
  // An index outside the table gives null, unlike an unknown name, which ends the process in
  // GetFrame.
  EXPECT_EQ(m_table.AcquireFrame(-1), nullptr);
  EXPECT_EQ(m_table.AcquireFrame(3), nullptr);
  EXPECT_EQ(m_table.GetHolderCount(-1), 0);
  EXPECT_EQ(m_table.GetHolderCount(3), 0);
}

TEST_F(InterfaceFrameTableTest, AnEntryWithoutAFrameGetsNoHolder)
{
  WriteFile("Art/Missing.TXT", "CVerticalCut\r\n{\r\n}\r\n");
  // The description names a class that is no frame, so there is no pointer to hand out. Counting a
  // holder anyway would leave a hold that the caller has no frame to release with.
  EXPECT_EQ(m_table.AcquireFrame("Art", "Missing"), nullptr);
  EXPECT_EQ(m_table.GetHolderCount(2), 0);
}

TEST_F(InterfaceFrameTableTest, NewEntriesStartWithoutHolders)
{
  ASSERT_NE(m_table.AcquireFrame("Interface", "Panel"), nullptr);
  // Panel moves from index 1 to index 0. Checking both counts therefore catches a hold carried
  // over by index as well as one carried over by name.
  const char* names[] = {"Interface/Panel", "Interface/Button"};
  m_table.SetEntries(names, 2);
  EXPECT_EQ(m_table.GetHolderCount(0), 0);
  EXPECT_EQ(m_table.GetHolderCount(1), 0);
  // A holder of the old entries letting go unloads nothing of the new ones.
  ASSERT_NE(m_table.GetFrame("Interface", "Button"), nullptr);
  m_table.ReleaseAt(1);
  EXPECT_TRUE(m_table.IsItemLoaded(1));
}

TEST_F(InterfaceFrameTableTest, UnloadingABorrowedEntryLeavesTheLendersFrame)
{
  CFrameTable lender(nullptr, "Interface");
  const char* names[] = {"Button"};
  lender.SetEntries(names, 1);
  // Entry 1 of the table now shares the lender's entry 0. Unloading it through the table must only
  // clear the entry, since the frame is still the lender's to delete.
  m_table.CopyEntry(1, lender, 0);
  CFrame* borrowed = lender.GetFrame(0);
  ASSERT_NE(borrowed, nullptr);
  m_table.UnloadFrame(borrowed);
  EXPECT_FALSE(m_table.IsItemLoaded(1));
  EXPECT_EQ(lender.GetFrame(0), borrowed);
  EXPECT_EQ(borrowed->GetWidth(), 9); // still alive (the sanitizer checks)
}

TEST_F(InterfaceFrameTableTest, FindNameLoadsNothing)
{
  EXPECT_EQ(m_table.FindName("INTERFACE", "panel"), 1);
  EXPECT_EQ(m_table.FindName("Art", "Missing"), 2);
  EXPECT_EQ(m_table.FindName("Interface", "Nothing"), -1);
  // Button exists, but under Interface: folder and name must both match.
  EXPECT_EQ(m_table.FindName("Other", "Button"), -1); // whole names only
  EXPECT_FALSE(m_table.IsItemLoaded(1));
  EXPECT_EQ(TakeLog(), "");
  CInterfaceFrameTable empty;
  EXPECT_EQ(empty.FindName("Interface", "Button"), -1);
}

TEST_F(InterfaceFrameTableTest, NameNotInTheTableIsFatal)
{
  // gtest runs the statement in a child process, so the exit does not end the suite and the table
  // of this process stays as it was.
  EXPECT_EXIT(m_table.GetFrame("Interface", "Nothing"), testing::ExitedWithCode(255), "");
  EXPECT_EXIT(m_table.Unload("Interface", "Nothing"), testing::ExitedWithCode(255), "");
}

TEST_F(InterfaceFrameTableTest, DescriptionPathOfHeldFramesOnly)
{
  CRefString path;
  CFrame* panel = m_table.GetFrame("Interface", "Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(m_table.GetDescriptionPath(panel, path));
  EXPECT_STREQ(path.GetText(), "Interface/Panel.txt");
  // The entry's object and the frame pointer lead to the same path.
  ASSERT_TRUE(m_table.GetDescriptionPath(m_table.GetEntry(1), path));
  EXPECT_STREQ(path.GetText(), "Interface/Panel.txt");

  // The folder changes after the frame was loaded and the answer follows, so the path is put
  // together at each call and not remembered from the load.
  m_table.SetFolder("Data");
  ASSERT_TRUE(m_table.GetDescriptionPath(panel, path));
  EXPECT_STREQ(path.GetText(), "Data/Interface/Panel.txt");

  CFrame stranger;
  // A failed lookup must leave the caller's string as it was.
  path = "unchanged";
  EXPECT_FALSE(m_table.GetDescriptionPath(&stranger, path));
  EXPECT_FALSE(m_table.GetDescriptionPath(static_cast<CPersistentObject*>(nullptr), path));
  EXPECT_STREQ(path.GetText(), "unchanged");
}

TEST_F(InterfaceFrameTableTest, MissingImageGivesAnEmptyFrame)
{
  CFrame* missing = m_table.GetFrame("Art", "Missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetPixelData(), nullptr);
  EXPECT_EQ(missing->GetWidth(), 0);
  CFrame screen;
  screen.Create(8, 8, 16);
  screen.Clear();
  screen.DrawFrame(missing, 2, 2, &DefaultBlitter());
  // Starts at 1, so that the expected 0 can only come from the cleared screen, which drawing the
  // empty frame must not touch.
  std::uint16_t pixel = 1;
  std::memcpy(&pixel, screen.GetPixelAddress(2, 2), 2);
  EXPECT_EQ(pixel, 0);
}

TEST_F(InterfaceFrameTableTest, DescriptionsSetTheClassAndCompressed)
{
  // Written before the first request, because the load is what reads the description and picks the
  // class.
  WriteFile("Interface/Button.TXT", "CInterfaceFrame\r\n{\r\nCompressed=0\r\n}\r\n");
  WriteFile("Interface/Panel.TXT", "CFrame\r\n{\r\n}\r\n");
  auto* button = dynamic_cast<CInterfaceFrame*>(m_table.GetEntry(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetCompressed(), 0);
  EXPECT_EQ(button->GetWidth(), 9);
  CFrame* panel = m_table.GetFrame("Interface", "Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(dynamic_cast<CInterfaceFrame*>(panel), nullptr);
  EXPECT_EQ(panel->GetWidth(), 9);
}

TEST_F(InterfaceFrameTableTest, DamagedDescriptionsLeaveUsableEntries)
{
  // Cut short inside its block, a value that is no number, a class that is no frame.
  WriteFile("Interface/Button.TXT", "CInterfaceFrame\r\n{\r\nCompressed=");
  WriteFile("Interface/Panel.TXT", "CInterfaceFrame\r\n{\r\nCompressed=lots\r\n\x01\x02\r\n");
  WriteFile("Art/Missing.TXT", "CVerticalCut\r\n{\r\n}\r\n");
  CFrame* button = m_table.GetFrame("Interface", "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWidth(), 9);
  CFrame* panel = m_table.GetFrame("Interface", "Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetWidth(), 9);
  // The entry stays empty when its class is no frame, while the two entries above fall back to a
  // usable frame with its image.
  EXPECT_EQ(m_table.GetFrame("Art", "Missing"), nullptr);
  EXPECT_FALSE(m_table.IsItemLoaded(2));
  // Nothing is held, so unloading it does nothing; the next request tries again.
  m_table.Unload("Art", "Missing");
  // Art/Missing is logged twice, once for GetFrame and once for Unload, which tries to load first.
  // No unloading line follows, as nothing was held.
  EXPECT_EQ(TakeLog(), "*** Loading Interface/Button ***\n*** Loading Interface/Panel ***\n"
                       "*** Loading Art/Missing ***\n*** Loading Art/Missing ***\n");
}

// Descriptions are written on load, so a damaged one is written again.
TEST_F(InterfaceFrameTableTest, DescriptionOfAnUnknownClassIsWrittenAgain)
{
  WriteFile("Interface/Button.TXT", "CNoSuchFrame\r\n{\r\n}\r\n");
  CFrame* button = m_table.GetFrame("Interface", "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWidth(), 9);
  // The same text that an entry without a description gets: the unknown class name is replaced by
  // the default one.
  EXPECT_EQ(ReadFile("Interface/Button.TXT"), "CInterfaceFrame\r\n{\r\n\tCompressed=1\r\n}\r\n");
}

TEST(InterfaceFrameTable, TheProcessTableMakesInterfaceFrames)
{
  // This table is shared by the whole process, so the test only reads from it and adds no entries.
  CInterfaceFrameTable& table = GetInterfaceFrameTable();
  EXPECT_EQ(&table, &GetInterfaceFrameTable());
  EXPECT_EQ(table.GetEntryCount(), 0);
  EXPECT_EQ(table.FindName("Interface", "Button"), -1);
  EXPECT_STREQ(table.GetTitle(), "Interface Frames");
}

} // namespace
