#pragma once
// CJFileDialog: a frame window listing the files a search finds, as a list
// of names or a tree of folders, with Open and Cancel buttons, or "No Files
// Found" when nothing matches. The class that uses it decides what a choice
// does (it usually closes or replaces the dialog): the dialog never closes
// itself on a choice.

#include "ui/JFrameWindow.h"

#include <memory>

class CFileList;
class CFileSearchSpec;
class CFont;
class CJListBox;
class CJPushButton;
class CJStaticText;

class CJFileDialog : public CJFrameWindow
{
public:
  // With tree the files show by folder. A font replaces the inherited one;
  // order is that of CFileList::Build.
  CJFileDialog(CJWindow* parent, const char* title, bool tree, const CFileSearchSpec& spec, CFont* font, int order);
  ~CJFileDialog() override;

  // A file's name relative to the search's folder when one was chosen; null
  // when the dialog was cancelled.
  virtual void OnFileChosen(const char* name) = 0;
  // Opening (a double click, the Open button) chooses the selected file, if
  // a file is selected; Cancel chooses null.
  void OnNotify(CJWindow* sender, int code) override;

  // Null when no file was found.
  CJListBox* GetListBox() const { return m_listBox; }
  CJPushButton* GetOpenButton() const { return m_openButton; }
  CJPushButton* GetCancelDialogButton() const { return m_cancelButton; }
  const CFileList& GetFileList() const { return *m_files; }

private:
  void ChooseSelectedFile();

  CJListBox* m_listBox = nullptr;
  CJPushButton* m_openButton = nullptr;
  CJPushButton* m_cancelButton = nullptr;
  std::unique_ptr<CFileList> m_files;
};
