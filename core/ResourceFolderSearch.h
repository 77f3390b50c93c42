#pragma once
// CResourceFolderSearch: which files of a folder become the entries of a
// resource table, and the entry names made from them. The folder is searched
// first; when it gives nothing, its counterpart below "Cache" (derived files)
// is searched with the fallback form. Names lose the searched folder, their
// extension and a leading '-' of their last part, keep their inner folders,
// and come sorted without regard to case.

#include <string>
#include <vector>

class CResourceFolderSearch
{
public:
  // The kind of fallback that stands for source folders: sub-folders named
  // '-' + the resource's name that hold a "Properties.txt".
  static constexpr const char* kPropertyKind = "property";

  // Files with the extension (no dot), in every sub-folder except those
  // whose names begin with '-' unless folderOnly.
  static CResourceFolderSearch Extension(const char* extension, const char* fallback, bool folderOnly = false);
  // Every file, recursively. A folder that holds "Properties.txt" is the
  // source of one resource (the project keeps its sources as folders of
  // images and settings): it stands as one entry and is not searched further.
  static CResourceFolderSearch EveryFile(const char* fallback);
  // The definition lists: files with the extension, or, when there are none,
  // the derived files "<name>.property" in the same folder below "Cache".
  static CResourceFolderSearch Definitions(const char* extension);

  // The sorted entry names of the folder (or of its fallback). Names equal
  // without regard to case keep a fixed order (byte order), so every machine
  // numbers them alike whatever order its file system lists them in.
  std::vector<std::string> Collect(const char* folder) const;

private:
  std::vector<std::string> CollectFrom(const std::string& folder, bool fallback) const;
  void CollectExtension(const std::string& folder, const std::string& root, const std::string& extension,
                        std::vector<std::string>& names) const;
  void CollectEveryFile(const std::string& folder, const std::string& root, std::vector<std::string>& names) const;
  void CollectPropertyFolders(const std::string& folder, const std::string& root,
                              std::vector<std::string>& names) const;

  std::string m_extension; // empty: every file
  std::string m_fallback;  // an extension, or kPropertyKind
  bool m_folderOnly = false;
  bool m_fallbackFiles = false; // kPropertyKind names files, not source folders
};

// The order of entry names: without regard to case, ties in byte order.
bool IsResourceNameBefore(const std::string& a, const std::string& b);

// The entry name of a found path: the searched folder removed from its front
// (without regard to case), the extension removed, a leading '-' of the last
// part removed.
std::string MakeResourceEntryName(const std::string& path, const std::string& searchedFolder);
