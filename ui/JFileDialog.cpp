/*
 * Runs a file search and shows its result with an Open and a Cancel button. The constructor
 * searches once and builds the children from the count, so the list box stays null when nothing
 * matched. Clicks then arrive in OnNotify, which passes the selected file's name, or null for
 * Cancel, to OnFileChosen; other notifications go on to the base class.
 */
#include "ui/JFileDialog.h"

#include "core/FileList.h"
#include "core/NameTree.h"
#include "ui/JListBox.h"
#include "ui/JPushButton.h"
#include "ui/JStaticText.h"

namespace
{
constexpr int kPlaceBelowCentred = 12;
constexpr int kRowsShown = 10;
// The Open button's distance below the list, in units.
constexpr int kOpenButtonGap = 6;
} // namespace

CJFileDialog::CJFileDialog(CJWindow* parent, const char* title, bool tree, const CFileSearchSpec& spec, CFont* font,
                           int order)
    : CJFrameWindow(parent, title), m_files(std::make_unique<CFileList>())
{
  if (font != nullptr) {
    SetFont(font);
  }
  AddCloseButton();
  const int count = m_files->Build(spec, order, 0);
  CJWindow* contents = nullptr;
  if (count > 0) {
    const CNameTree* names = m_files->GetNameTree();
    // Without a name tree the flat list is used, even when a tree was asked for. Both sources
    // belong to m_files.
    m_listBox = tree && names != nullptr
                    ? new CJListBox(this, static_cast<const CListSource*>(names), CJListBox::kUnlimitedWidth, 1)
                    : new CJListBox(this, m_files.get(), CJListBox::kUnlimitedWidth, 1);
    m_listBox->SetVisibleRows(kRowsShown);
    contents = m_listBox;
  } else {
    contents = new CJStaticText(this, "No Files Found", true);
  }
  AddChild(contents, kPlaceTopLeft, nullptr, kDefaultSpacing, kDefaultSpacing, 0);

  m_openButton = new CJPushButton(this, " &Open ");
  AddChild(m_openButton, kPlaceBelowCentred, nullptr, kOpenButtonGap, kDefaultSpacing, 0);
  // Needs the x that AddChild has just set. With a unit of 8 and a width of 60 the button moves by
  // 16 - 30, so 14 to the left. Cancel is placed from the previous child, so this shift comes
  // before it is added.
  m_openButton->SetX(m_openButton->GetX() + 2 * GetUnit() - m_openButton->GetWidth() / 2);
  m_openButton->Enable(count > 0);

  m_cancelButton = new CJPushButton(this, "&Cancel");
  AddChild(m_cancelButton, kPlaceRightOfPrevious, nullptr, kDefaultSpacing, kDefaultSpacing, 0);

  SetDefaultButton(m_openButton);
  SetCancelButton(m_cancelButton);
  if (m_listBox != nullptr) {
    // The front child is the one that has the keyboard focus, so the list is raised after the
    // buttons have been added.
    BringToFront(m_listBox);
  }
}

// Defined here because unique_ptr needs the complete CFileList to delete it, and the header only
// declares that class.
CJFileDialog::~CJFileDialog() = default;

void CJFileDialog::OnNotify(CJWindow* sender, int code)
{
  // The null test matters when no file was found: a null sender would otherwise equal the null
  // m_listBox.
  if (code == kNotifyClick && sender != nullptr) {
    if ((sender == m_listBox || sender == m_openButton)) {
      ChooseSelectedFile();
      return;
    }
    if (sender == m_cancelButton) {
      OnFileChosen(nullptr);
      return;
    }
  }
  CJFrameWindow::OnNotify(sender, code);
}

// Only a key naming a file chooses: folders of the tree and no selection (-1) do not.
void CJFileDialog::ChooseSelectedFile()
{
  const int key = m_listBox != nullptr ? m_listBox->GetSelectedKey() : -1;
  // With 3 files, keys 0 to 2 choose and any other key is ignored without a call to OnFileChosen.
  if (key >= 0 && key < m_files->GetCount()) {
    OnFileChosen(m_files->GetName(key));
  }
}
