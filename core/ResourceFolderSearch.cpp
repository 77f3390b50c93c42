/*
 * Lists a folder by one of three walks and turns the paths found into entry names. Collect runs
 * CollectFrom on the folder itself and, only when that gives nothing and a fallback is set, once
 * more below the cache folder. CollectFrom picks the walk from the extension and the kind of
 * fallback. The recursive walks hand the starting root down unchanged, so that a name keeps the
 * folders between the root and the file. Sorting comes once, after the walk.
 */
#include "core/ResourceFolderSearch.h"

#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/NamedList.h"
#include "core/StringUtil.h"

#include <algorithm>

namespace
{

constexpr const char* kSourceSettingsFile = "Properties.txt";

std::string WithSlash(const std::string& folder)
{
  // An empty folder stays empty: a slash added to it would name the root of the file system.
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') {
    return folder;
  }
  return folder + "/";
}

// One level only; the callers do the descending themselves. dashOnly counts only when folders is
// true.
std::vector<std::string> ListFolder(const std::string& folder, bool folders, bool dashOnly)
{
  const std::string searched = WithSlash(folder);
  CFileSearchSpec spec;
  if (folders) {
    spec.SetFolders(searched.c_str(), dashOnly);
  } else {
    spec.Set(searched.c_str(), "");
  }
  spec.SetMode(kSearchFolderOnly);
  CFileNameList found;
  found.Collect(spec);
  std::vector<std::string> names;
  for (int i = 0; i < found.GetCount(); ++i) {
    names.emplace_back(found.GetName(i).GetText());
  }
  return names;
}

bool HoldsSourceSettings(const std::string& folder)
{
  return FileExists((WithSlash(folder) + kSourceSettingsFile).c_str(), 0);
}

// Points into path itself, so it is good only while that string lives unchanged. A path that ends
// in a separator gives "", whose first character can still be tested.
const char* LastPart(const std::string& path)
{
  const std::size_t cut = path.find_last_of("/\\");
  return path.c_str() + (cut == std::string::npos ? 0 : cut + 1);
}

} // namespace

// With the searched folder "Data/Units", the path "data/units/Tanks\-Heavy.png" loses its front,
// then ".png", then the '-', and its backslash is turned: "Tanks/Heavy".
std::string MakeResourceEntryName(const std::string& path, const std::string& searchedFolder)
{
  std::string name = path;
  const std::string prefix = WithSlash(searchedFolder);
  if (!prefix.empty() && StartsWithNoCase(name.c_str(), prefix.c_str())) {
    name.erase(0, prefix.size());
  }
  const std::size_t cut = name.find_last_of("/\\");
  const std::size_t lastPart = cut == std::string::npos ? 0 : cut + 1;
  const std::size_t dot = name.find_last_of('.');
  // Only a dot in the last part starts an extension; "v1.2/rock" keeps its whole name.
  if (dot != std::string::npos && dot >= lastPart) {
    name.erase(dot);
  }
  if (lastPart < name.size() && name[lastPart] == '-') {
    name.erase(lastPart, 1);
  }
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

CResourceFolderSearch CResourceFolderSearch::Extension(const char* extension, const char* fallback, bool folderOnly)
{
  CResourceFolderSearch search;
  search.m_extension = extension != nullptr ? extension : "";
  search.m_fallback = fallback != nullptr ? fallback : "";
  search.m_folderOnly = folderOnly;
  return search;
}

CResourceFolderSearch CResourceFolderSearch::Definitions(const char* extension)
{
  CResourceFolderSearch search = Extension(extension, kPropertyKind, false);
  search.m_fallbackFiles = true;
  return search;
}

bool IsResourceNameBefore(const std::string& a, const std::string& b)
{
  const int order = CompareNamesNoCase(a.c_str(), b.c_str());
  // std::sort does not keep equal elements in their order, so a tie has to be decided here.
  return order != 0 ? order < 0 : a < b;
}

CResourceFolderSearch CResourceFolderSearch::EveryFile(const char* fallback)
{
  return Extension(nullptr, fallback, false);
}

std::vector<std::string> CResourceFolderSearch::Collect(const char* folder) const
{
  const std::string searched = folder != nullptr ? folder : "";
  std::vector<std::string> names = CollectFrom(searched, false);
  if (names.empty() && !m_fallback.empty()) {
    names = CollectFrom(std::string(GetCacheFolderName()) + "/" + searched, true);
  }
  std::sort(names.begin(), names.end(), IsResourceNameBefore);
  return names;
}

std::vector<std::string> CResourceFolderSearch::CollectFrom(const std::string& folder, bool fallback) const
{
  std::vector<std::string> found;
  // Definitions sets m_fallbackFiles, and "property" is then an ordinary file extension for the
  // next branch.
  if (fallback && m_fallback == kPropertyKind && !m_fallbackFiles) {
    CollectPropertyFolders(folder, folder, found);
  } else if (fallback) {
    CollectExtension(folder, folder, m_fallback, found);
  } else if (m_extension.empty()) {
    CollectEveryFile(folder, folder, found);
  } else {
    CollectExtension(folder, folder, m_extension, found);
  }
  return found;
}

void CResourceFolderSearch::CollectExtension(const std::string& folder, const std::string& root,
                                             const std::string& extension, std::vector<std::string>& names) const
{
  const std::string searched = WithSlash(folder);
  CFileSearchSpec spec;
  spec.Set(searched.c_str(), extension.c_str());
  spec.SetMode(m_folderOnly ? kSearchFolderOnly : kSearchSkipDashFolders);
  CFileNameList found;
  found.Collect(spec);
  for (int i = 0; i < found.GetCount(); ++i) {
    names.push_back(MakeResourceEntryName(found.GetName(i).GetText(), root));
  }
}

void CResourceFolderSearch::CollectEveryFile(const std::string& folder, const std::string& root,
                                             std::vector<std::string>& names) const
{
  for (const std::string& file : ListFolder(folder, false, false)) {
    names.push_back(MakeResourceEntryName(file, root));
  }
  for (const std::string& sub : ListFolder(folder, true, false)) {
    // The settings file is looked for before the dash: a '-' folder that holds one becomes an
    // entry, and a '-' folder without one is skipped with all below it.
    if (HoldsSourceSettings(sub)) {
      names.push_back(MakeResourceEntryName(sub, root));
    } else if (LastPart(sub)[0] != '-') {
      CollectEveryFile(sub, root, names);
    }
  }
}

void CResourceFolderSearch::CollectPropertyFolders(const std::string& folder, const std::string& root,
                                                   std::vector<std::string>& names) const
{
  for (const std::string& sub : ListFolder(folder, true, false)) {
    // A '-' folder is an entry or nothing, but is not searched further; other folders only lead
    // deeper.
    if (LastPart(sub)[0] == '-') {
      if (HoldsSourceSettings(sub)) {
        names.push_back(MakeResourceEntryName(sub, root));
      }
    } else if (!m_folderOnly) {
      CollectPropertyFolders(sub, root, names);
    }
  }
}
