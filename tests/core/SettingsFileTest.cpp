/*
 * Checks reading and writing of single settings in a text file of sections and keys, and the
 * choice of that file's name. Each test works in a folder of files of its own, writes a file or
 * lets the first write create it, and compares either the values read or the whole file byte for
 * byte. The calls take the file name each time and are given no open file, so a value written by
 * one call must be on disk for the next.
 */
#include "core/SettingsFile.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/LineEndStyles.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{

using SettingsFile = CFileTest;

TEST_F(SettingsFile, MissingFileSectionOrKeyGivesTheDefault)
{
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "Missing", 42), 42);
  EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "Gamma", 0.5f), 0.5f);
  // The buffer carries the default in and the result out. The count returned leaves out the
  // closing zero, so "fallback" gives 8.
  char buffer[16] = "fallback";
  EXPECT_EQ(ReadSettingString("./Game.CFG", "Options", "Name", buffer, sizeof(buffer)), 8u);
  EXPECT_STREQ(buffer, "fallback");
}

TEST_F(SettingsFile, FirstWriteCreatesFileSectionAndKeyWithCrLf)
{
  ASSERT_TRUE(WriteSettingInt("./Game.CFG", "Options", "Music Volume", -800));
  EXPECT_EQ(ReadFile("Game.CFG"), "[Options]\r\nMusic Volume=-800\r\n");
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "Music Volume", 0), -800);
  ASSERT_TRUE(WriteSettingFloat("./Game.CFG", "Display", "Gamma", 1.25f));
  // A new section is set off by an empty line, which the first section of a new file does not get.
  EXPECT_EQ(ReadFile("Game.CFG"), "[Options]\r\nMusic Volume=-800\r\n\r\n[Display]\r\nGamma=1.25\r\n");
  EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "display", "GAMMA", 0.0f), 1.25f);
}

TEST_F(SettingsFile, CaseBlanksAndFirstMatch)
{
  // Blanks around names and values are dropped and case is ignored. Width is 800 because the first
  // of two equal keys wins. Height stands only in the second Options section, which is never
  // reached, so the default 7 comes back.
  WriteFile("Game.CFG", "; comment\r\n[ options ]\r\n  Width  =  800  \r\nwidth=1\r\n[Options]\r\nHeight=600\r\n");
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "  OPTIONS", "WIDTH", 0), 800);
  // The first section of a name decides.
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "Height", 7), 7);
  char buffer[4] = "";
  EXPECT_EQ(ReadSettingString("./Game.CFG", "Options", "Width", buffer, sizeof(buffer)), 3u);
  EXPECT_STREQ(buffer, "800");
  // Three characters hold two digits and the closing zero, so 800 is cut to "80" and the count is
  // that of the cut text.
  char small[3] = "";
  EXPECT_EQ(ReadSettingString("./Game.CFG", "Options", "Width", small, sizeof(small)), 2u);
  EXPECT_STREQ(small, "80");
}

// Read in every line-end style; a write keeps each line's own end and gives
// the line it adds CR LF.
TEST_F(SettingsFile, EveryLineEndStyleReadsAndKeepsItsEnds)
{
  const std::string crLf = "; note\r\n[Options]\r\nA=1\r\n\r\n[Sound]\r\nB = 2\r\n";
  for (const SLineEndStyle& style : AllLineEndStyles()) {
    SCOPED_TRACE(style.title);
    const std::string before = WithLineEnds(crLf, style);
    WriteFile("Game.CFG", before);
    EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "A", 0), 1);
    EXPECT_EQ(ReadSettingInt("./Game.CFG", "Sound", "B", 0), 2);
    EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "B", 0), 0);

    ASSERT_TRUE(WriteSettingInt("./Game.CFG", "Options", "C", 3));
    std::string expected = before;
    const std::size_t afterA = expected.find("A=1") + 3;
    // Steps over the line end of A=1, two characters for CR LF and one otherwise. The new key
    // therefore belongs right after the last key of its section, before the empty line that leads
    // to [Sound].
    const std::size_t endOfA = afterA + (expected.compare(afterA, 2, "\r\n") == 0 ? 2 : 1);
    expected.insert(endOfA, "C=3\r\n");
    EXPECT_EQ(ReadFile("Game.CFG"), expected);
    EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "C", 0), 3);
    EXPECT_EQ(ReadSettingInt("./Game.CFG", "Sound", "B", 0), 2);
  }
}

TEST_F(SettingsFile, WritesKeepEveryOtherLineByteForByte)
{
  const std::string before = "; keep me\n[Options]\r\nA=1\r\n\r\n[Sound]\nB = 2\n";
  WriteFile("Game.CFG", before);
  ASSERT_TRUE(WriteSettingString("./Game.CFG", "options", "a", "changed"));
  // The key takes the spelling of the call, "a" for "A", while the line keeps its place and its CR
  // LF. The lines that end in LF alone are left as they are.
  EXPECT_EQ(ReadFile("Game.CFG"), "; keep me\n[Options]\r\na=changed\r\n\r\n[Sound]\nB = 2\n");
  ASSERT_TRUE(WriteSettingString("./Game.CFG", "Options", "C", "3"));
  EXPECT_EQ(ReadFile("Game.CFG"), "; keep me\n[Options]\r\na=changed\r\nC=3\r\n\r\n[Sound]\nB = 2\n");
  ASSERT_TRUE(WriteSettingInt("./Game.CFG", "Sound", "D", 4));
  EXPECT_EQ(ReadFile("Game.CFG"), "; keep me\n[Options]\r\na=changed\r\nC=3\r\n\r\n[Sound]\nB = 2\nD=4\r\n");
}

TEST_F(SettingsFile, NonNumbersReadAsZero)
{
  WriteFile("Game.CFG", "[Options]\r\nA=abc\r\nB=12px\r\n");
  // The default 5 is for a missing key only. A key that is there but holds no number gives 0, and
  // 12px gives the digits before the letters.
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "A", 5), 0);
  EXPECT_EQ(ReadSettingInt("./Game.CFG", "Options", "B", 5), 12);
  EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "A", 5.0f), 0.0f);
}

TEST_F(SettingsFile, FloatsBeyondRangeOrNotNumbersReadSafely)
{
  constexpr float kLargest = std::numeric_limits<float>::max();
  struct {
    const char* text;
    float plain;  // ReadSettingFloat with default 5
    float ranged; // limited to 0 .. 3, default 1
  } cases[] = {
      {"1.25", 1.25f, 1.25f},  {"1e39", kLargest, 3.0f},  {"-1e39", -kLargest, 0.0f}, {"1e400", kLargest, 3.0f},
      {"inf", kLargest, 3.0f}, {"-inf", -kLargest, 0.0f}, {"-0.5", -0.5f, 0.0f},      {"7", 7.0f, 3.0f},
      {"1e-50", 0.0f, 0.0f},   {"abc", 0.0f, 0.0f},       {"", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile("Game.CFG", std::string("[Options]\r\nValue=") + c.text + "\r\n");
    EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "Value", 5.0f), c.plain);
    EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "Value", 1.0f, 0.0f, 3.0f), c.ranged);
  }
  // Not a number at all: the default.
  WriteFile("Game.CFG", "[Options]\r\nValue=nan\r\n");
  // The plain form hands the NaN on to its caller. Only the form with a range replaces it with the
  // default.
  EXPECT_TRUE(std::isnan(ReadSettingFloat("./Game.CFG", "Options", "Value", 5.0f)));
  EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "Value", 1.0f, 0.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(ReadSettingFloat("./Game.CFG", "Options", "Missing", 1.0f, 0.0f, 3.0f), 1.0f);
}

TEST_F(SettingsFile, NameForWritableAndReadOnlyGameFolders)
{
  EXPECT_STREQ(GetDefaultSettingsFileName().GetText(), "./Config.INI");
  EXPECT_STREQ(MakeSettingsFileName("Tavrel", true).GetText(), "./Tavrel.CFG");
  const std::string config = (m_folder / "xdg").string();
  const std::string home = m_folder.string();
  // Both variables point into the test's own folder, so nothing is written to the real settings of
  // the user who runs the test.
  CScopedEnvironmentVariable xdgConfigHome("XDG_CONFIG_HOME", config.c_str());
  CScopedEnvironmentVariable homeFolder("HOME", home.c_str());
  const CRefString name = MakeSettingsFileName("Tavrel", false);
  // In the per-user place the folder is in lower case, while the file keeps the name as given and
  // adds CD.INI.
  EXPECT_EQ(std::string(name.GetText()), config + "/tavrel/TavrelCD.INI");
  // The per-user folder is made on the first write.
  ASSERT_TRUE(WriteSettingInt(name.GetText(), "Options", "X", 1));
  EXPECT_EQ(ReadFile(config + "/tavrel/TavrelCD.INI"), "[Options]\r\nX=1\r\n");
  // Without XDG_CONFIG_HOME the name falls back to .config below HOME.
  xdgConfigHome.Set(nullptr);
  EXPECT_EQ(std::string(MakeSettingsFileName("Tavrel", false).GetText()), home + "/.config/tavrel/TavrelCD.INI");
}

TEST_F(SettingsFile, ChooseSettingsFileProbesTheCurrentFolder)
{
  EXPECT_STREQ(ChooseSettingsFile("Tavrel").GetText(), "./Tavrel.CFG");
  // The choice is remembered for the whole program, as GetSettingsFileName takes no argument. The
  // file used to probe the folder must be gone afterwards.
  EXPECT_STREQ(GetSettingsFileName(), "./Tavrel.CFG");
  EXPECT_FALSE(std::filesystem::exists("TestSave.dat"));
}

} // namespace
