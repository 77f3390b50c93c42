/*
 * Files every name of a list into folders once, at construction, and from then on answers tree
 * questions by integer key. Keys below the item count index m_itemFolders and the list itself; the
 * rest, less the item count, index m_folders. Only the structure is a snapshot: item names are
 * fetched from the list on each call, so the list must outlive the tree and keep its order.
 */
#include "core/NameTree.h"

#include "core/NamedList.h"
#include "core/StringUtil.h"

#include <cstring>

namespace
{

// Since case is ignored, the first spelling met names the folder and later spellings join it.
CNameTree::SFolder* FindChild(const CNameTree::SFolder& parent, const std::string& name)
{
  for (const auto& child : parent.folders) {
    if (child->name.size() == name.size() && CompareNoCase(child->name.c_str(), name.c_str()) == 0) {
      return child.get();
    }
  }
  return nullptr;
}

} // namespace

CNameTree::CNameTree(const CNamedList& list) : m_list(&list), m_itemCount(list.GetCount())
{
  if (const char* title = list.GetTitle()) {
    m_root.name = title;
  }
  m_root.key = m_itemCount;
  // The root goes in before any item is filed, because new folders are numbered by the size of
  // m_folders: with 5 items the root is 5 and the first folder made is 6.
  m_folders.push_back(&m_root);
  m_itemFolders.reserve(static_cast<std::size_t>(m_itemCount));
  for (int index = 0; index < m_itemCount; ++index) {
    const char* name = list.GetName(index);
    const std::string text = name != nullptr ? name : "";
    const std::size_t slash = text.rfind('/');
    SFolder& folder = slash == std::string::npos ? m_root : FindOrAddFolder(m_root, text.substr(0, slash));
    folder.items.push_back(index);
    m_itemFolders.push_back(&folder);
  }
}

// An empty path answers the starting folder itself.
CNameTree::SFolder& CNameTree::FindOrAddFolder(SFolder& folder, const std::string& path)
{
  SFolder* found = &folder;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string part = path.substr(start, end - start);
    // An empty segment ("a//b", a leading '/') adds no level.
    if (!part.empty()) {
      SFolder* child = FindChild(*found, part);
      if (child == nullptr) {
        found->folders.push_back(std::make_unique<SFolder>());
        child = found->folders.back().get();
        child->name = part;
        child->parent = found;
        // The key is taken before the push, so it equals the item count plus the slot the folder
        // is about to occupy, which is what FolderOf relies on.
        child->key = m_itemCount + static_cast<int>(m_folders.size());
        m_folders.push_back(child);
      }
      found = child;
    }
    start = end + 1;
  }
  return *found;
}

// Walks like FindOrAddFolder but makes nothing; the first missing segment ends the walk with null,
// and an empty path gives the root.
const CNameTree::SFolder* CNameTree::FindFolder(const std::string& path) const
{
  const SFolder* folder = &m_root;
  std::size_t start = 0;
  while (folder != nullptr && start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      folder = FindChild(*folder, part);
    }
    start = end + 1;
  }
  return folder;
}

// Keys come from windows and saved selections: every key is checked.
const CNameTree::SFolder* CNameTree::FolderOf(int key) const
{
  if (key < m_itemCount) {
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(key - m_itemCount);
  return index < m_folders.size() ? m_folders[index] : nullptr;
}

int CNameTree::GetParent(int key) const
{
  if (IsItem(key)) {
    return m_itemFolders[static_cast<std::size_t>(key)]->key;
  }
  const SFolder* folder = FolderOf(key);
  return folder != nullptr && folder->parent != nullptr ? folder->parent->key : -1;
}

const char* CNameTree::GetName(int key) const
{
  if (IsItem(key)) {
    const char* name = m_list->GetName(key);
    if (name == nullptr) {
      return nullptr;
    }
    const char* slash = std::strrchr(name, '/');
    const char* backslash = std::strrchr(name, '\\');
    // The later separator wins, so an item "a/b\c" shows as "c" although it is filed under "a", as
    // only '/' makes folders.
    const char* last = slash > backslash ? slash : backslash;
    return last != nullptr ? last + 1 : name;
  }
  const SFolder* folder = FolderOf(key);
  return folder != nullptr ? folder->name.c_str() : nullptr;
}

int CNameTree::GetChildCount(int key) const
{
  const SFolder* folder = FolderOf(key);
  return folder != nullptr ? static_cast<int>(folder->folders.size() + folder->items.size()) : 0;
}

int CNameTree::GetChild(int key, int index) const
{
  const SFolder* folder = FolderOf(key);
  if (folder == nullptr || index < 0) {
    return -1;
  }
  const auto position = static_cast<std::size_t>(index);
  if (position < folder->folders.size()) {
    return folder->folders[position]->key;
  }
  // With 2 sub-folders, index 3 is items[1].
  const std::size_t item = position - folder->folders.size();
  return item < folder->items.size() ? folder->items[item] : -1;
}

const CNamedList* CNameTree::GetNamedList() const
{
  return m_list;
}
