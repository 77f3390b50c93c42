/*
 * Checks how a CJWindow keeps its place between runs: LoadSettings ties a window to a section of
 * the settings file and restores it from there, and the destructor writes the state back. Python's
 * configparser stands in as an independent reader and writer of the format, so a mistake made
 * alike in saving and loading still shows. The other tests plant values with the settings
 * functions, load a window inside the root and compare its rectangle. Saving happens at
 * destruction, so the file is read only after the windows are deleted.
 */
#include "ui/JWindow.h"

#include "core/SettingsFile.h"

#include "kit/core/FileTestSupport.h"
#include "kit/ui/RectPrinting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr const char* kSettings = "./Tavrel.CFG";

// Windows saved into and restored from a settings file in a fresh folder,
// inside a 640 x 480 root.
class JWindowSettings : public CFileTest
{
protected:
  // The base set-up has to run first: the settings name is relative, so it resolves against
  // whatever folder is current when the file is opened.
  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName(kSettings);
    m_root.SetRect(CRect(0, 0, 640, 480));
  }

  // The rectangle is set before AddChild because kPlaceAsSet and kPlaceNoGrow leave it alone. The
  // root holds the window afterwards; a test may still delete it, since a dying window unlinks
  // itself from its parent.
  CJWindow* Open(const char* title, const CRect& rect)
  {
    auto* window = new CJWindow(nullptr, title);
    window->SetRect(rect);
    m_root.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  // The keys of one section as Python's configparser reads the file, in
  // order ("absent" for a missing key). One interpreter answers them all: a
  // start costs about a second of processor time.
  static std::vector<std::string> PythonValues(const char* section, const std::vector<std::string>& keys)
  {
    // Section and key are pasted unescaped into single-quoted Python strings inside a
    // double-quoted shell argument, so neither may hold quotes, backslashes or dollar signs.
    // Lookups ignore case because configparser lowers option names. A missing section raises
    // KeyError before anything is printed, which gives an empty vector rather than "absent".
    std::string script = "python3 -c \"import configparser\n"
                         "c = configparser.ConfigParser()\n"
                         "c.read('Tavrel.CFG')\n"
                         "for key in [";
    for (const std::string& key : keys) {
      // The comma after the last key stays in; Python allows it in a list.
      script += "'" + key + "', ";
    }
    script += std::string("]: print(c['") + section + "'].get(key, 'absent'))\"";
    std::vector<std::string> values;
    std::istringstream lines(Capture(script));
    // Each key prints one line, so values[i] answers keys[i].
    for (std::string line; std::getline(lines, line);) {
      values.push_back(line);
    }
    return values;
  }

  CJWindow m_root;
};

// A null section name makes LoadSettings use the window title, here "Inventory". The flag decides
// whether the size belongs to the settings: with false, "Chat Window" gets neither Width nor
// Height. Its position keys do not exist yet at the load, so 5, 6 from Open stays and is saved.
TEST_F(JWindowSettings, TheDestructorSavesWhatConfigparserReadsBack)
{
  CJWindow* sized = Open("Inventory", CRect(10, 20, 110, 70));
  sized->LoadSettings(nullptr, true);
  sized->MoveTo(30, 40);
  sized->SetSize(120, 90);
  sized->SetTransparent(true);
  CJWindow* plain = Open("Chat", CRect(5, 6, 50, 60));
  plain->LoadSettings("Chat Window", false);
  plain->Show(false);
  delete sized;
  delete plain;

  const std::vector<std::string> keys = {"Width",      "Height",      "Position X",
                                         "Position Y", "Show Window", "Transparent Window"};
  EXPECT_EQ(PythonValues("Inventory", keys), (std::vector<std::string>{"120", "90", "30", "40", "1", "1"}));
  EXPECT_EQ(PythonValues("Chat Window", keys), (std::vector<std::string>{"absent", "absent", "5", "6", "0", "0"}));
}

// LoadSettings is what gives a window a section to save to; without that call the destructor
// leaves the file alone.
TEST_F(JWindowSettings, WindowWithoutLoadSettingsSavesNothing)
{
  delete Open("Quiet", CRect(1, 2, 3, 4));
  EXPECT_EQ(ReadFile(kSettings), "");
}

TEST_F(JWindowSettings, AFileConfigparserEditedRestoresTheWindow)
{
  // Setting optionxform to str keeps the capitals in the key names, which configparser would
  // otherwise write in lower case. It also writes "Width = 150" with blanks around the equals
  // sign, so the loader has to cope with those.
  ASSERT_TRUE(Run("python3 -c \"import configparser\n"
                  "c = configparser.ConfigParser()\n"
                  "c.optionxform = str\n"
                  "c['Inventory'] = {'Width': '150', 'Height': '80', 'Position X': '200', 'Position Y': '100',"
                  " 'Show Window': '0', 'Transparent Window': '1'}\n"
                  "c.write(open('Tavrel.CFG', 'w'))\""));
  CJWindow* window = Open("Inventory", CRect(10, 20, 110, 70));
  auto* child = new CJWindow;
  // Attached before the load, so that there is a descendant for the restored transparency to
  // reach.
  window->AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  window->LoadSettings(nullptr, true);
  // Position 200, 100 plus the stored size 150 x 80 gives the right edge 350 and the bottom edge
  // 180.
  EXPECT_EQ(window->GetRect(), CRect(200, 100, 350, 180));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(window->IsTransparent());
  EXPECT_TRUE(child->IsTransparent()) << "the descendants take the transparency";
}

// The stored 150 x 80 is ignored because the flag is false, and the position stays as well because
// the section has no position keys.
TEST_F(JWindowSettings, WithoutTheSizeFlagTheSizeStays)
{
  WriteSettingInt(kSettings, "Inventory", "Width", 150);
  WriteSettingInt(kSettings, "Inventory", "Height", 80);
  CJWindow* window = Open("Inventory", CRect(10, 20, 110, 70));
  window->LoadSettings(nullptr, false);
  EXPECT_EQ(window->GetRect(), CRect(10, 20, 110, 70));
}

// A stored position and the rectangle the window must have once it is loaded; the name becomes the
// last part of the test's name.
struct SReachCase {
  const char* name;
  int x;
  int y;
  CRect expected;
};

class JWindowReachTable : public JWindowSettings, public testing::WithParamInterface<SReachCase>
{
};

// A 100 x 50 window restored inside the 640 x 480 root.
TEST_P(JWindowReachTable, RestoredWindowsStayReachable)
{
  const SReachCase& testCase = GetParam();
  WriteSettingInt(kSettings, "Box", "Position X", testCase.x);
  WriteSettingInt(kSettings, "Box", "Position Y", testCase.y);
  CJWindow* window = Open("Box", CRect(0, 0, 100, 50));
  window->LoadSettings(nullptr, false);
  EXPECT_EQ(window->GetRect(), testCase.expected);
}

// Only a window wholly outside the root is moved, and just far enough to be fully inside: the
// largest x is 640 - 100 = 540, the largest y 480 - 50 = 430. At x = -150 the right edge is -50,
// so x becomes 0. At 600, -20 a corner of 40 x 30 is still visible, so the position is kept.
INSTANTIATE_TEST_SUITE_P(JWindowSettings, JWindowReachTable,
                         testing::Values(SReachCase{"Inside", 300, 200, CRect(300, 200, 400, 250)},
                                         SReachCase{"OffTheRight", 900, 200, CRect(540, 200, 640, 250)},
                                         SReachCase{"OffTheBottom", 300, 700, CRect(300, 430, 400, 480)},
                                         SReachCase{"OffTheLeft", -150, 10, CRect(0, 10, 100, 60)},
                                         SReachCase{"OffTheTop", 10, -80, CRect(10, 0, 110, 50)},
                                         SReachCase{"PartlyOffStays", 600, -20, CRect(600, -20, 700, 30)}),
                         [](const testing::TestParamInfo<SReachCase>& info) { return info.param.name; });

// A window landing exactly on a sibling's corner moves on by 10, 10 until the place is free. The
// third one meets the first at 100, then the second at 110, and settles at 120. The earlier
// windows must still be open and already loaded for this to happen.
TEST_F(JWindowSettings, WindowsRestoredToTheSamePlaceCascade)
{
  for (const char* section : {"First", "Second", "Third"}) {
    WriteSettingInt(kSettings, section, "Position X", 100);
    WriteSettingInt(kSettings, section, "Position Y", 100);
  }
  CJWindow* first = Open("First", CRect(0, 0, 60, 40));
  first->LoadSettings(nullptr, false);
  CJWindow* second = Open("Second", CRect(0, 0, 60, 40));
  second->LoadSettings(nullptr, false);
  CJWindow* third = Open("Third", CRect(0, 0, 60, 40));
  third->LoadSettings(nullptr, false);
  EXPECT_EQ(first->GetRect(), CRect(100, 100, 160, 140));
  EXPECT_EQ(second->GetRect(), CRect(110, 110, 170, 150));
  EXPECT_EQ(third->GetRect(), CRect(120, 120, 180, 160));
}

// Bad sizes and bad positions are handled differently: a refused size keeps the one set by Open
// (100 x 50), while an unreadable position becomes 0 and does not fall back to the old x of 10.
TEST_F(JWindowSettings, DamagedValuesLeaveAUsableWindow)
{
  WriteSettingString(kSettings, "Box", "Position X", "banana");
  WriteSettingString(kSettings, "Box", "Position Y", "99999999999");
  WriteSettingString(kSettings, "Box", "Width", "-5");
  WriteSettingString(kSettings, "Box", "Height", "");
  CJWindow* window = Open("Box", CRect(10, 20, 110, 70));
  window->LoadSettings(nullptr, true);
  EXPECT_EQ(window->GetWidth(), 100) << "a size below 1 is refused";
  EXPECT_EQ(window->GetHeight(), 50);
  EXPECT_EQ(window->GetX(), 0) << "a value without digits reads as 0";
  // The stored number does not fit an int, so only the range is fixed, not the exact result: 0 up
  // to 480 - 50 = 430.
  EXPECT_GE(window->GetY(), 0) << "kept on the screen";
  EXPECT_LE(window->GetY(), 430);

  // Loads the same window again, now with the largest int as position. Adding the width to it
  // would overflow, yet the window must end at 640 - 100 = 540.
  WriteSettingString(kSettings, "Box", "Width", "2147483647");
  WriteSettingString(kSettings, "Box", "Height", "40");
  WriteSettingString(kSettings, "Box", "Position X", "2147483647");
  window->LoadSettings(nullptr, true);
  EXPECT_EQ(window->GetWidth(), 100) << "a size no screen has is refused";
  EXPECT_EQ(window->GetX(), 540);
}

} // namespace
