#pragma once
// The mounted archives: one virtual folder tree of root nodes, each holding
// archives at the folders of their mount paths. Lookups go through the roots
// from the last mounted to the first, so later mounts take precedence.

#include "core/ZipArchive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFileSearchSpec;
class CFoundFileCallback;

class CArchiveNode
{
public:
  explicit CArchiveNode(CArchiveNode* parent, std::string name) : m_parent(parent), m_name(std::move(name)) {}

  // A new child named by the first n characters of the text.
  CArchiveNode* AddChild(const char* text, std::size_t n);
  // The child whose name equals the n characters (case aside), or null.
  CArchiveNode* FindChild(const char* text, std::size_t n) const;
  void Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec);

  CArchiveNode* GetParent() const { return m_parent; }
  const std::string& GetName() const { return m_name; }
  CZipArchive* GetArchive() const { return m_archive.get(); }
  void SetArchive(std::unique_ptr<CZipArchive> archive) { m_archive = std::move(archive); }
  // The names of the ancestors that are not empty and its own, joined with '/'.
  std::string GetPath() const;

private:
  CArchiveNode* m_parent;
  std::string m_name;
  std::vector<std::unique_ptr<CArchiveNode>> m_children;
  std::unique_ptr<CZipArchive> m_archive;
};

class CArchiveTree
{
public:
  // Mounts one archive at the mount path (ending in '/'; "/" for the root).
  bool Mount(const char* fileName, bool newRoot, bool writable, const char* mountPath, bool lazy,
             std::uint32_t openFlags);
  // Reads now the directory of the archive mounted last at the mount path;
  // false, with the archive refused and named in the log, when it is damaged.
  bool CheckLastMount(const char* mountPath);
  // The file name of a damaged archive mounted at exactly the folder path
  // (ending in '/'), for a message about what the folder lacks; null when none.
  const char* FindRefusedArchiveAt(const char* folderPath) const;
  void UnmountAll();
  // The archive step of the file lookup.
  CStream* Open(const char* name, std::uint32_t flags);
  bool CanWrite(const char* name, bool& result);
  void Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec);
  // The deepest node with an archive on the folder path.
  static CArchiveNode* FindArchiveNode(const char* folderPath, CArchiveNode* root);
  // The node whose path is exactly the folder path.
  static CArchiveNode* FindNode(const char* folderPath, CArchiveNode* root);
  int GetRootCount() const { return static_cast<int>(m_roots.size()); }

private:
  std::vector<std::unique_ptr<CArchiveNode>> m_roots;
};

CArchiveTree& GetArchiveTree();
// The start-up mounting: the executable (when an archive is appended to it),
// else dataFolder + ".ZIP", else + ".DAT"; then every "*.QZD" of the current
// folder; then every ".zip" below the data folder, each at a folder named after it.
void MountArchives(const char* dataFolder, bool skipStandard, bool skipFolderArchives);
void UnmountArchives();
bool AreArchivesMounted();
