#pragma once
// A folder tree over the names of a named list: every name is filed under the
// folder path before its last '/', folders made on demand and matched without
// regard to case. Lists of file names show themselves as trees through it.
//
// As a list source its keys are the list's item indices and, for folders,
// numbers from the item count up (the root first, then the folders in the
// order they were made), so a folder key never equals an item key.

#include "core/ListSource.h"

#include <memory>
#include <string>
#include <vector>

class CNamedList;

class CNameTree : public CListSource
{
public:
  struct SFolder {
    std::string name;                              // the list's title for the root
    std::vector<std::unique_ptr<SFolder>> folders; // in the order first met
    std::vector<int> items;                        // list indices filed here, in list order
    SFolder* parent = nullptr;                     // null for the root
    int key = -1;
  };

  // Keeps a pointer to the list, whose names the items show.
  explicit CNameTree(const CNamedList& list);

  const SFolder& GetRootFolder() const { return m_root; }
  SFolder& GetRootFolder() { return m_root; }
  // The list's title when the tree was built ("" when it has none).
  const std::string& GetTitle() const { return m_root.name; }
  // The folder at a path such as "Sounds/Doors" (case-insensitive); null when absent.
  const SFolder* FindFolder(const std::string& path) const;
  // The folder for a path below the folder, made as needed.
  SFolder& FindOrAddFolder(SFolder& folder, const std::string& path);

  int GetRoot() const override { return m_root.key; }
  // A folder's parent (-1 for the root); an item's folder; -1 for an unknown key.
  int GetParent(int key) const override;
  // A folder's name; an item's name after its last '/' or '\'; null for an unknown key.
  const char* GetName(int key) const override;
  // A folder's sub-folders and items; 0 for an item or an unknown key.
  int GetChildCount(int key) const override;
  // The sub-folders first, then the items; -1 outside them.
  int GetChild(int key, int index) const override;
  const CNamedList* GetNamedList() const override;

private:
  const SFolder* FolderOf(int key) const;
  bool IsItem(int key) const { return key >= 0 && key < m_itemCount; }

  const CNamedList* m_list;
  int m_itemCount;
  SFolder m_root;
  // Every folder by key - item count; the root first.
  std::vector<SFolder*> m_folders;
  // The folder each item is filed in, by item index.
  std::vector<const SFolder*> m_itemFolders;
};
