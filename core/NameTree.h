#pragma once
// A folder tree over the names of a named list: every name is filed under the
// folder path before its last '/', folders made on demand and matched without
// regard to case. Lists of file names show themselves as trees through it.

#include <memory>
#include <string>
#include <vector>

class CNamedList;

class CNameTree
{
public:
  struct SFolder {
    std::string name;                              // "" for the root
    std::vector<std::unique_ptr<SFolder>> folders; // in the order first met
    std::vector<int> items;                        // list indices filed here, in list order
  };

  explicit CNameTree(const CNamedList& list);
  virtual ~CNameTree() = default;

  const SFolder& GetRoot() const { return m_root; }
  // The list's title when the tree was built ("" when it has none).
  const std::string& GetTitle() const { return m_title; }
  // The folder at a path such as "Sounds/Doors" (case-insensitive); null when absent.
  const SFolder* FindFolder(const std::string& path) const;

private:
  SFolder& FolderFor(const std::string& path);

  SFolder m_root;
  std::string m_title;
};
