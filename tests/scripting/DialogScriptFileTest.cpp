// ".VQX" files: reading, writing and the table of scripts under "Levels".
// Fixtures are made at test time with printf (and unix2dos for CR LF ends),
// those of the sweeps by the test itself.

#include "graphics/Model.h"
#include "kit/core/FileTestSupport.h"
#include "rules/DialogScript.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

class DialogScriptFile : public CFileTest
{
protected:
  // Writes the file through `printf` (format as printf reads it); with dos,
  // unix2dos then turns its LFs into CR LF.
  static void MakeFile(const std::string& path, const std::string& format, bool dos)
  {
    // Grouped, so that Run's own redirection does not take printf's output.
    ASSERT_TRUE(Run("{ mkdir -p \"$(dirname '" + path + "')\" && printf '" + format + "' > '" + path + "'; }"));
    if (dos) {
      ASSERT_TRUE(Run("unix2dos -q '" + path + "'"));
    }
  }

  using SLines = std::vector<std::pair<std::string, std::string>>;

  // The script's lines after "!None", as name and text.
  static SLines LinesOf(const CDialogScript& script)
  {
    SLines lines;
    for (int i = 1; i < script.GetCount(); ++i) {
      lines.emplace_back(script.GetName(i), script.GetText(i));
    }
    return lines;
  }
};

struct SReadCase {
  const char* title;
  const char* format; // for printf
  bool dos;           // the LFs become CR LF
  std::vector<std::pair<std::string, std::string>> lines;
};

TEST_F(DialogScriptFile, ReadsEntriesCommentsAndTextLines)
{
  const SReadCase cases[] = {
      {"an empty file", "", false, {}},
      {"comments only", "// one\\n// two\\n", true, {}},
      {"two text lines and a blank line", ":Greeting\\nHello\\nthere.\\n\\n", true, {{"Greeting", "Hello\nthere."}}},
      {"a blank ending a header stays in the name", ":Name \\nText\\n", true, {{"Name ", "Text"}}},
      {"text before the first entry is dropped", "lost\\nalso lost\\n:A\\nkept\\n", true, {{"A", "kept"}}},
      {"one slash is text, two are a comment", ":A\\n/half\\n//gone\\nend\\n", true, {{"A", "/half\nend"}}},
      {"empty lines inside stay, leading blanks stay",
       ":A\\n  one\\n\\n\\ttwo \\t\\n\\n\\n",
       true,
       {{"A", "  one\n\n\ttwo"}}},
      {"two entries of one name are both kept",
       ":Same\\nfirst\\n:Same\\nsecond\\n",
       true,
       {{"Same", "first"}, {"Same", "second"}}},
      {"an entry without text", ":Empty\\n:Next\\nx", true, {{"Empty", ""}, {"Next", "x"}}},
      {"CR alone ends lines", ":A\\rone\\rtwo\\r:B\\rthree", false, {{"A", "one\ntwo"}, {"B", "three"}}},
      {"LF alone ends lines", ":A\\none\\n:B\\ntwo\\n", false, {{"A", "one"}, {"B", "two"}}},
      {"CR LF, CR and LF mixed; LF then CR is two ends",
       ":A\\r\\none\\n\\rtwo\\r:B\\nthree\\r\\n",
       false,
       {{"A", "one\n\ntwo"}, {"B", "three"}}},
      {"bytes above 127 are kept", ":Caf\\351\\nna\\357ve \\377\\n", true, {{"Caf\xe9", "na\xefve \xff"}}},
      {"a NUL byte ends a name and a text", ":Na\\000me\\r\\nte\\000xt  \\r\\n", false, {{"Na", "te"}}},
  };
  for (const SReadCase& c : cases) {
    SCOPED_TRACE(c.title);
    MakeFile("Levels/Case.VQX", c.format, c.dos);
    CDialogScript script;
    ASSERT_TRUE(script.Load("Levels/Case.VQX"));
    ASSERT_GE(script.GetCount(), 1);
    EXPECT_STREQ(script.GetName(0), "!None");
    EXPECT_STREQ(script.GetText(0), "");
    EXPECT_EQ(LinesOf(script), c.lines);
    EXPECT_STREQ(script.GetFileName(), "Levels/Case.VQX");
  }
}

TEST_F(DialogScriptFile, ALineLongerThanAnyBufferIsReadWhole)
{
  const std::string text(5000, 'w');
  MakeFile("Long.VQX", ":Long\\n" + text + "\\n:After\\nx\\n", true);
  CDialogScript script;
  ASSERT_TRUE(script.Load("Long.VQX"));
  EXPECT_EQ(LinesOf(script), (SLines{{"Long", text}, {"After", "x"}}));
}

// Line ends are found many bytes at a time: a CR, an LF or a CR's LF on every side of
// such a block boundary still ends the line exactly there.
TEST_F(DialogScriptFile, LineEndsAtEveryOffsetAreFound)
{
  // Written directly rather than through printf: a shell for each of the 280
  // files took half a minute under the sanitizers.
  for (int padding = 0; padding < 140; ++padding) {
    SCOPED_TRACE(padding);
    const std::string filler(static_cast<std::size_t>(padding), 'x');
    for (const char* lineEnd : {"\r\n", "\n"}) {
      const std::string end = lineEnd;
      WriteFile("Ends.VQX", "// " + filler + end + ":A" + end + filler + "\r" + end + ":B\ry" + end + "z");
      CDialogScript script;
      ASSERT_TRUE(script.Load("Ends.VQX"));
      EXPECT_EQ(LinesOf(script), (SLines{{"A", filler}, {"B", "y\nz"}})) << lineEnd;
    }
  }
}

TEST_F(DialogScriptFile, AReadReplacesLinesReadAndAdded)
{
  MakeFile("First.VQX", ":One\\nfirst\\n:Two\\nsecond\\n", true);
  MakeFile("Second.VQX", ":Three\\nthird\\n", true);
  CDialogScript script;
  ASSERT_TRUE(script.Load("First.VQX"));
  script.AddLine("Added", "by hand");
  script.GetItem(1)->SetText("edited");
  EXPECT_EQ(LinesOf(script), (SLines{{"One", "edited"}, {"Two", "second"}, {"Added", "by hand"}}));

  ASSERT_TRUE(script.Load("Second.VQX"));
  EXPECT_EQ(LinesOf(script), (SLines{{"Three", "third"}}));
  EXPECT_EQ(script.GetItem(1)->GetOwnerScript(), &script);
  script.AddLine("Later", "x");
  EXPECT_FALSE(script.Load("Levels/Nowhere.VQX"));
  EXPECT_EQ(script.GetCount(), 1);
}

// A read's texts lie in one block its lines borrow: a copy of a line made
// through its properties owns its text and outlives the script, and a text set
// through the property replaces the borrowed one.
TEST_F(DialogScriptFile, ReadTextsAreCopiedAndReplacedThroughTheTextProperty)
{
  MakeFile("Copy.VQX", ":One\\nfirst\\n:Two\\nsecond  \\n", true);
  std::unique_ptr<CPersistentObject> copy;
  {
    CDialogScript script;
    ASSERT_TRUE(script.Load("Copy.VQX"));
    copy.reset(script.GetItem(2)->Clone());
    script.GetItem(1)->SetPropertyFromText("Text", "replaced", nullptr);
    EXPECT_EQ(LinesOf(script), (SLines{{"One", "replaced"}, {"Two", "second"}}));
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(static_cast<const CDialogLine*>(copy.get())->GetText(), "second");
}

TEST_F(DialogScriptFile, AMissingFileLeavesNoneAlone)
{
  CDialogScript script;
  script.AddLine("Old", "text");
  EXPECT_FALSE(script.Load("Levels/Nowhere.VQX"));
  ASSERT_EQ(script.GetCount(), 1);
  EXPECT_STREQ(script.GetName(0), "!None");
}

TEST_F(DialogScriptFile, FindsLinesByExactNameAndText)
{
  MakeFile("Find.VQX", ":Guard\\nHalt!\\n:guard\\nhalt!\\n:Guard\\nAgain\\n", true);
  CDialogScript script;
  ASSERT_TRUE(script.Load("Find.VQX"));
  EXPECT_EQ(script.FindLineIndex("Guard"), 1);
  EXPECT_EQ(script.FindLineIndex("guard"), 2);
  EXPECT_EQ(script.FindLine("Guard"), script.GetItem(1));
  EXPECT_EQ(script.FindLineIndex("GUARD"), -1);
  EXPECT_EQ(script.FindLine("GUARD"), nullptr);
  EXPECT_EQ(script.FindLineIndexByText("halt!"), 2);
  EXPECT_EQ(script.FindLineIndexByText("HALT!"), -1);
  // The list's own lookup forgives case.
  EXPECT_EQ(script.Find("GUARD"), 1);
  EXPECT_EQ(script.GetItem(1)->GetOwnerScript(), &script);
  EXPECT_EQ(script.GetItem(99), nullptr);
  EXPECT_EQ(script.GetName(99), nullptr);

  const int added = script.AddLine();
  EXPECT_STREQ(script.GetName(added), "New Line");
  EXPECT_STREQ(script.GetText(added), "");
}

TEST_F(DialogScriptFile, SavesWithCrLfAndAnEmptyLineAfterEachEntry)
{
  CDialogScript script;
  ASSERT_FALSE(script.Load("Saved.VQX"));
  script.AddLine("Intro", "First line\nsecond line");
  script.AddLine("Name ", "");
  script.AddLine("Last", "  indented");
  ASSERT_TRUE(script.SaveAs("Saved.VQX"));
  EXPECT_STREQ(script.GetFileName(), "Saved.VQX");

  // The LF inside a text is written as it is; every line the writer ends gets CR LF.
  MakeFile("Expected.VQX",
           ":Intro\\r\\nFirst line\\nsecond line\\r\\n\\r\\n:Name \\r\\n\\r\\n\\r\\n:Last\\r\\n  indented\\r\\n\\r\\n",
           false);
  EXPECT_TRUE(Run("cmp Saved.VQX Expected.VQX"));
  EXPECT_EQ(ReadFile("Saved.VQX").find("!None"), std::string::npos);

  CDialogScript back;
  ASSERT_TRUE(back.Load("Saved.VQX"));
  EXPECT_EQ(LinesOf(back), LinesOf(script));

  back.GetItem(1)->SetText("Changed");
  ASSERT_TRUE(back.Save());
  CDialogScript again;
  ASSERT_TRUE(again.Load("Saved.VQX"));
  EXPECT_STREQ(again.GetText(1), "Changed");

  EXPECT_FALSE(script.SaveAs("No/Such/Folder/x.VQX"));
}

TEST_F(DialogScriptFile, TheTableListsEveryScriptUnderLevels)
{
  MakeFile("Levels/Zeta.VQX", ":Z\\nzed\\n", true);
  MakeFile("Levels/alpha.VQX", ":A\\na\\n", true);
  MakeFile("Levels/Sub/-Beta.VQX", ":B\\nbee\\n", true);
  MakeFile("Levels/Sub/Gamma.VQX", ":G\\ngee\\n", true);
  MakeFile("Levels/Notes.txt", ":N\\nno\\n", true);
  CDialogScriptTable& table = GetDialogScriptTable();
  ASSERT_EQ(LoadDialogScriptFolder(table, "Dialog Scripts", "Levels"), 4);
  EXPECT_STREQ(table.GetTitle(), "Dialog Scripts");
  const char* const names[] = {"alpha", "Sub/Beta", "Sub/Gamma", "Zeta"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(table.GetName(i), names[i]);
  }
  EXPECT_EQ(table.Find("ZETA"), 3);
  EXPECT_FALSE(table.IsItemLoaded(2)) << "nothing is read before its first use";

  CDialogScript* gamma = table.GetScript(2);
  ASSERT_NE(gamma, nullptr);
  EXPECT_TRUE(table.IsItemLoaded(2));
  EXPECT_STREQ(gamma->GetText(1), "gee");
  EXPECT_STREQ(gamma->GetFileName(), "Levels/Sub/Gamma.VQX");
  EXPECT_EQ(table.GetScript(2), gamma);
  EXPECT_EQ(table.GetScript(7), table.GetScript(0)) << "past the end is entry 0";
  EXPECT_STREQ(table.GetScript(0)->GetName(1), "A");
}

TEST_F(DialogScriptFile, AScriptWhoseFileIsGoneHoldsNoneAndStaysLoaded)
{
  MakeFile("Levels/Gone.VQX", ":G\\ng\\n", true);
  CDialogScriptTable& table = GetDialogScriptTable();
  ASSERT_EQ(LoadDialogScriptFolder(table, "Dialog Scripts", "Levels"), 1);
  std::filesystem::remove("Levels/Gone.VQX");
  CDialogScript* gone = table.GetScript(0);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->GetCount(), 1);
  EXPECT_TRUE(table.IsItemLoaded(0));
}

using DialogScriptFileDeathTest = DialogScriptFile;

TEST_F(DialogScriptFileDeathTest, AMissingDefaultScriptIsFatal)
{
  MakeFile("Levels/Other.VQX", ":O\\no\\n", true);
  ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 1);
  EXPECT_EXIT(
      {
        CModel model;
        model.ResetProperties();
      },
      testing::ExitedWithCode(255), "Can not find \"Dialog Script\" in the \"Dialog Scripts\" list");
}

} // namespace
