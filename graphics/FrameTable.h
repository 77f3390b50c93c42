#pragma once
// CFrameTable: a lazily loaded table of frames (item icons, interface frames,
// terrain textures). Entry "folder/name" loads on first use from an optional
// text description folder/name.TXT, whose first line names the frame class
// (see PersistentFrame.h), and from the frame file
// Cache/folder/name.frm16 (the extension of the table's depth). A cache file
// that is missing or does not hold together is built again from the source
// image folder/name.tga when there is one. A table can borrow entries of
// another table (CopyEntry); borrowed frames stay the lender's.

#include "core/IndexedResourceTable.h"
#include "graphics/FrameLoadSteps.h"

#include <vector>

class CClassInfo;
class CFrame;

class CFrameTable : public CIndexedResourceTable
{
public:
  // frameClass: the class made for entries without a text description (a
  // frame class; CPersistentFrame's by default).
  explicit CFrameTable(const CClassInfo* frameClass = nullptr, const char* folder = "");
  ~CFrameTable() override;
  const char* GetTitle() const override
  {
    const char* filled = CIndexedResourceTable::GetTitle();
    return filled != nullptr ? filled : "Frames";
  }

  // The table's steps become copies of these.
  void SetLoadSteps(const CFrameLoadSteps& steps);
  // Loads one frame; null when the description names a class that is not a
  // frame class (the entry stays empty).
  CPersistentObject* LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject);
  using CIndexedResourceTable::LoadEntry;
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    return LoadEntry(folder, name, entryObject);
  }
  // The frame of entry index (loaded on demand; an index past the end means
  // entry 0); null without entries, while it loads or when it is empty.
  CFrame* GetFrame(int index);

  // Makes the other table load its entry (an index past its end means entry
  // 0) and borrows it into entry index of this table: name, frame and flags.
  void CopyEntry(int index, CFrameTable& other, int otherIndex);
  // Deletes every frame the table owns, then makes n empty entries.
  void Resize(int n);
  // Forgets every entry's frame without deleting it (frames may belong to
  // another table) and frees the entries.
  void Clear() override;
  // Deletes the frames the table owns (borrowed ones are forgotten) and the entries.
  void DeleteObjects() override;
  // Lets go of entry index's frame (deleted unless it was borrowed) and
  // clears its flags; the entry loads again on its next use. Nothing for an
  // index out of range or an entry that is loading now.
  void UnloadEntry(int index);

private:
  void ForgetBorrowedEntries();

  CFrameLoadSteps m_loadSteps;
  bool m_loadStepsSet = false;
  const CClassInfo* m_frameClass;
  // Per entry: the frame came from another table through CopyEntry.
  std::vector<bool> m_borrowed;
};

// Loads folder/name through the steps from its frame file in the cache, and
// builds that file again from folder/name.tga when it is missing or does not
// hold together. False when neither gives a frame.
bool LoadFrameWithCache(CFrame& frame, const char* folder, const char* name, const CFrameLoadSteps& steps);
