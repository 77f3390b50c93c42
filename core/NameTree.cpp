#include "core/NameTree.h"

#include "core/NamedList.h"
#include "core/StringUtil.h"

namespace
{

CNameTree::SFolder* FindChild(const CNameTree::SFolder& parent, const std::string& name)
{
  for (const auto& child : parent.folders) {
    if (CompareNoCase(child->name.c_str(), name.c_str()) == 0) {
      return child.get();
    }
  }
  return nullptr;
}

} // namespace

CNameTree::CNameTree(const CNamedList& list)
{
  if (const char* title = list.GetTitle()) {
    m_title = title;
  }
  const int count = list.GetCount();
  for (int index = 0; index < count; ++index) {
    const char* name = list.GetName(index);
    const std::string text = name != nullptr ? name : "";
    const std::size_t slash = text.rfind('/');
    SFolder& folder = slash == std::string::npos ? m_root : FolderFor(text.substr(0, slash));
    folder.items.push_back(index);
  }
}

CNameTree::SFolder& CNameTree::FolderFor(const std::string& path)
{
  SFolder* folder = &m_root;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      SFolder* child = FindChild(*folder, part);
      if (child == nullptr) {
        folder->folders.push_back(std::make_unique<SFolder>());
        child = folder->folders.back().get();
        child->name = part;
      }
      folder = child;
    }
    start = end + 1;
  }
  return *folder;
}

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
