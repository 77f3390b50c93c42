/*
 * Opens a file dialog over a small tree of map files, feeds it keys and clicks, and checks the
 * rows it lists and the choices it reports. The fixture writes the files first; Open then fills
 * the search spec and puts a recording dialog in front of the root window. Each outcome reaches
 * the test through m_chosen, which the dialog fills from its OnFileChosen override. The flat
 * listing is compared with what the find command prints for the same folder.
 */
#include "ui/JFileDialog.h"

#include "core/FileList.h"
#include "core/FileSearch.h"
#include "core/StringUtil.h"
#include "ui/JListBox.h"
#include "ui/JPushButton.h"
#include "ui/JStaticText.h"

#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Records every choice: a name, or "(null)" for a cancel.
class CRecordingDialog : public CJFileDialog
{
public:
  CRecordingDialog(CJWindow* parent, bool tree, const CFileSearchSpec& spec, std::vector<std::string>& chosen)
      : CJFileDialog(parent, "Open Map", tree, spec, nullptr, kFileOrderAsFound), m_chosen(chosen)
  {
  }
  void OnFileChosen(const char* name) override { m_chosen.push_back(name != nullptr ? name : "(null)"); }

private:
  // Belongs to the fixture, so it must outlive the dialog that appends to it.
  std::vector<std::string>& m_chosen;
};

std::string Lower(std::string text)
{
  // Taking an unsigned char keeps a negative char from reaching std::tolower, where the result
  // would be undefined.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// What find prints for the files of the folder with the extension, relative and in lower case, sorted.
std::vector<std::string> FoundByFind(const std::string& folder, const std::string& extension)
{
  std::vector<std::string> names;
  // The folder goes into the shell line unquoted, so it must be one plain word. Changing into it
  // first makes find print names relative to it, and -iname matches .qop, .QOP and .Qop alike.
  const std::string command = "cd " + folder + " && find . -type f -iname '*." + extension + "'";
  FILE* pipe = popen(command.c_str(), "r");
  // A failed start gives an empty list, which the caller's check for five names then reports.
  if (pipe == nullptr) {
    return names;
  }
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string name(line);
    name.erase(name.find_last_not_of("\r\n") + 1);
    // Drops the "./" that find puts before each name: "./Caves/Gamma.qop" becomes
    // "caves/gamma.qop".
    names.push_back(Lower(name.substr(2)));
  }
  pclose(pipe);
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps the order of the rows, so a test can check the sorting as well as the names.
std::vector<std::string> RowTexts(const CJListBox& box)
{
  std::vector<std::string> texts;
  for (int row = 0; row < box.GetRowCount(); ++row) {
    texts.push_back(Lower(box.GetRowText(row)));
  }
  return texts;
}

class JFileDialogs : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    CUiSoundTest::SetUp();
    // Five of the six files match "qop", in three spellings and up to two folders down; Notes.txt
    // must stay out.
    for (const char* path : {"Maps/Alpha.qop", "Maps/beta.QOP", "Maps/Notes.txt", "Maps/Caves/Gamma.qop",
                             "Maps/Caves/Deep/delta.Qop", "Maps/Towers/Epsilon.QOP"}) {
      WriteFile(path, "map");
    }
    std::filesystem::create_directories("Empty");
  }

  CRecordingDialog* Open(const char* folder, bool tree)
  {
    m_spec.Set(folder, "qop");
    m_spec.SetMode(kSearchEveryFolder);
    auto* dialog = new CRecordingDialog(m_root.get(), tree, m_spec, m_chosen);
    m_root->AddChildFront(dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    m_root->BringToFront(dialog);
    return dialog;
  }
  void Key(int code)
  {
    m_bed.Type(static_cast<unsigned>(code));
    Step();
  }
  void DoubleClickRow(const CJListBox& box, int row)
  {
    const CRect& rect = box.GetAbsoluteRect();
    const int x = rect.left + 10;
    // Skips a margin of 3 and the 14-pixel rows above, then goes half a row down: row 2 is hit at
    // top + 3 + 28 + 7 = top + 38.
    const int y = rect.top + 3 + row * 14 + 7;
    Click(x, y);
    // Stands for the second press of the pair, so only a release follows it.
    m_bed.DoubleClick(0, x, y);
    Step();
    m_bed.ButtonUp(0, x, y);
    Step();
  }

  CFileSearchSpec m_spec;
  std::vector<std::string> m_chosen;
};

TEST_F(JFileDialogs, ListsTheNamesFindPrintsWhateverTheirCase)
{
  CRecordingDialog* dialog = Open("Maps/", false);
  const CJListBox* box = dialog->GetListBox();
  ASSERT_NE(box, nullptr);
  std::vector<std::string> listed;
  for (int row = 0; row < box->GetRowCount(); ++row) {
    listed.push_back(Lower(box->GetRowText(row)));
  }
  // The dialog lists files in the order found, so both sides are sorted before they are compared.
  std::sort(listed.begin(), listed.end());
  const std::vector<std::string> found = FoundByFind("Maps", "qop");
  // Without this, two empty lists would pass as equal.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(listed, found);
  EXPECT_EQ(box->GetVisibleRows(), 5);
  EXPECT_EQ(box->GetWantedRows(), 10);
  EXPECT_TRUE(dialog->GetOpenButton()->IsEnabled());
  EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetOpenButton());
  EXPECT_EQ(dialog->GetCancelButton(), dialog->GetCancelDialogButton());
}

TEST_F(JFileDialogs, AnEmptyFolderSaysSoAndEscapeCancels)
{
  CRecordingDialog* dialog = Open("Empty/", false);
  EXPECT_EQ(dialog->GetListBox(), nullptr);
  EXPECT_NE(dialog->FindChild("No Files Found"), nullptr);
  EXPECT_FALSE(dialog->GetOpenButton()->IsEnabled());
  Key(CJWindow::kEscapeCode);
  EXPECT_EQ(m_chosen, (std::vector<std::string>{"(null)"}));
  Key(13);
  EXPECT_EQ(m_chosen.size(), 1u) << "the disabled Open button chooses nothing";
}

TEST_F(JFileDialogs, DoubleClicksChooseFilesAndToggleFolders)
{
  CRecordingDialog* dialog = Open("Maps/", true);
  CJListBox* box = dialog->GetListBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(RowTexts(*box), (std::vector<std::string>{"alpha.qop", "beta.qop", "caves", "towers"}))
      << "sorted, folders among the files";
  DoubleClickRow(*box, 2);
  EXPECT_TRUE(box->GetRow(2).open);
  EXPECT_TRUE(m_chosen.empty()) << "a folder chooses nothing";
  EXPECT_EQ(RowTexts(*box),
            (std::vector<std::string>{"alpha.qop", "beta.qop", "caves", "deep", "gamma.qop", "towers"}));
  // With caves open, deep and gamma.qop fill rows 3 and 4, and towers has moved from row 3 to row
  // 5.
  DoubleClickRow(*box, 4);
  ASSERT_EQ(m_chosen.size(), 1u);
  EXPECT_EQ(Lower(m_chosen[0]), "caves/gamma.qop") << "the name relative to the folder searched";
  DoubleClickRow(*box, 2);
  EXPECT_FALSE(box->GetRow(2).open);
  EXPECT_EQ(m_chosen.size(), 1u);
}

TEST_F(JFileDialogs, EnterChoosesTheSelectedFileThroughTheDefaultButton)
{
  CRecordingDialog* dialog = Open("Maps/", false);
  CJListBox* box = dialog->GetListBox();
  Key(13);
  EXPECT_TRUE(m_chosen.empty()) << "no selection, no choice";
  // Takes key 1 if the box has a row for it, otherwise key 0.
  box->SelectByKey(box->FindRow(1) >= 0 ? 1 : 0, true);
  const std::string selected = dialog->GetFileList().GetName(box->GetSelectedKey());
  Key(13);
  EXPECT_EQ(m_chosen, (std::vector<std::string>{selected}));
  // The dialog is still open after a choice, so Escape adds a cancel behind the chosen name.
  Key(CJWindow::kEscapeCode);
  EXPECT_EQ(m_chosen.back(), "(null)");
}

} // namespace
