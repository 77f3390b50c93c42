/*
 * Mounts ZIP archives into trees of folder nodes and answers file lookups from them. Mount walks
 * or makes the nodes along a mount path and hangs the archive on the last one. Open, CanWrite and
 * Enumerate go from the newest root to the oldest and in each prefer the deepest node on the path
 * that has an archive. MountArchives finds the game's archives and fills one shared tree;
 * UnmountArchives must empty it before they are mounted again.
 */
#include "core/ArchiveTree.h"
#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/Paths.h"
#include "core/SystemServices.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

bool g_archivesMounted = false;

// The length of the folder part of a name (up to and including its last separator).
std::size_t FolderLength(const char* name)
{
  std::size_t length = 0;
  for (std::size_t i = 0; name[i] != '\0'; ++i) {
    if (IsPathSeparator(name[i])) {
      // The last separator wins: "a/b/c.txt" gives 4 and "c.txt" gives 0.
      length = i + 1;
    }
  }
  return length;
}

} // namespace

// ---------------------------------------------------------------------------
// CArchiveNode

CArchiveNode* CArchiveNode::AddChild(const char* text, std::size_t n)
{
  // Nodes are held by pointer, so the address returned stays valid when the vector grows.
  m_children.push_back(std::make_unique<CArchiveNode>(this, std::string(text, n)));
  return m_children.back().get();
}

CArchiveNode* CArchiveNode::FindChild(const char* text, std::size_t n) const
{
  for (const auto& child : m_children) {
    // The text does not end after n characters; without the size test a child "Maps2" would match
    // "Maps".
    if (child->m_name.size() == n && CompareFileNamesN(child->m_name.c_str(), text, n) == 0) {
      return child.get();
    }
  }
  return nullptr;
}

std::string CArchiveNode::GetPath() const
{
  std::string path = m_name;
  for (const CArchiveNode* node = m_parent; node != nullptr; node = node->m_parent) {
    // Roots made by Mount have an empty name; skipping it keeps a leading '/' off the path.
    if (!node->m_name.empty()) {
      path = node->m_name + "/" + path;
    }
  }
  return path;
}

void CArchiveNode::Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec)
{
  const char* prefix = spec.GetPrefix();
  for (const auto& child : m_children) {
    // In any other mode the search does not go down into child nodes.
    if (spec.GetMode() == kSearchEveryFolder ||
        (spec.GetMode() == kSearchSkipDashFolders && child->m_name.compare(0, 1, "-") != 0)) {
      child->Enumerate(callback, spec);
    }
    // The prefix limits only which folders are reported; the descent above has already happened,
    // whatever the name.
    if (spec.ListsFolders() && StartsWithNoCase(child->m_name.c_str(), prefix)) {
      DispatchFoundFile(callback, child->GetPath().c_str(), 0, 0, 0);
    }
  }
  if (m_archive != nullptr) {
    m_archive->Enumerate(callback, spec);
  }
}

// ---------------------------------------------------------------------------
// CArchiveTree

bool CArchiveTree::Mount(const char* fileName, bool newRoot, bool writable, const char* mountPath, bool lazy,
                         std::uint32_t openFlags)
{
  // Owns a new root until its archive is accepted, so a refused archive leaves no empty root in
  // the tree.
  std::unique_ptr<CArchiveNode> created;
  CArchiveNode* node = nullptr;
  if (newRoot || m_roots.empty()) {
    created = std::make_unique<CArchiveNode>(nullptr, std::string());
    node = created.get();
  } else {
    node = m_roots.back().get();
  }
  // Walk (and make) the folders of the mount path; every component ends with '/'.
  const char* path = mountPath != nullptr ? mountPath : "";
  for (const char* start = path; *start != '\0';) {
    const char* slash = std::strchr(start, '/');
    if (slash == nullptr) {
      break;
    }
    const std::size_t length = static_cast<std::size_t>(slash - start);
    // Empty components are skipped, which is how "/" stays at the root; "A/B/" leads to B below A.
    if (length > 0) {
      CArchiveNode* child = node->FindChild(start, length);
      node = child != nullptr ? child : node->AddChild(start, length);
    }
    start = slash + 1;
  }
  auto archive = std::make_unique<CZipArchive>();
  const bool mounted = archive->Init(fileName, writable, mountPath, lazy, openFlags);
  node->SetArchive(mounted ? std::move(archive) : nullptr);
  if (mounted && created != nullptr) {
    m_roots.push_back(std::move(created));
  }
  return mounted;
}

// Looks only in the newest root, since that is where a mount that has just succeeded put its
// archive.
bool CArchiveTree::CheckLastMount(const char* mountPath)
{
  CArchiveNode* node = m_roots.empty() ? nullptr : FindNode(mountPath, m_roots.back().get());
  return node != nullptr && node->GetArchive() != nullptr && node->GetArchive()->CheckDirectory();
}

const char* CArchiveTree::FindRefusedArchiveAt(const char* folderPath) const
{
  for (const auto& root : m_roots) {
    const CArchiveNode* node = FindNode(folderPath, root.get());
    if (node != nullptr && node->GetArchive() != nullptr && node->GetArchive()->IsRefused()) {
      return node->GetArchive()->GetFileName();
    }
  }
  return nullptr;
}

void CArchiveTree::UnmountAll()
{
  // Removes the newest root first, an order that clearing the vector would not promise.
  while (!m_roots.empty()) {
    m_roots.pop_back();
  }
}

CArchiveNode* CArchiveTree::FindArchiveNode(const char* folderPath, CArchiveNode* root)
{
  CArchiveNode* best = root->GetArchive() != nullptr ? root : nullptr;
  if (folderPath == nullptr || folderPath[0] == '\0' || folderPath[0] == '/') {
    return best;
  }
  CArchiveNode* node = root;
  // Only components closed by '/' count, so "A/B/" reaches B but "A/B" stops at A.
  for (const char* start = folderPath;;) {
    const char* slash = std::strchr(start, '/');
    if (slash == nullptr) {
      break;
    }
    node = node->FindChild(start, static_cast<std::size_t>(slash - start));
    // A folder without a node is no failure, as it may lie inside an archive: with one mounted at
    // "Maps/", the path "Maps/Town/" gives the Maps node.
    if (node == nullptr) {
      break;
    }
    if (node->GetArchive() != nullptr) {
      best = node;
    }
    start = slash + 1;
  }
  return best;
}

// Unlike FindArchiveNode, this needs a node for the whole path and gives null when one is missing,
// whether or not the node has an archive.
CArchiveNode* CArchiveTree::FindNode(const char* folderPath, CArchiveNode* root)
{
  if (folderPath == nullptr || folderPath[0] == '\0' || folderPath[0] == '/') {
    return root;
  }
  CArchiveNode* node = root;
  const char* start = folderPath;
  for (;;) {
    const char* slash = std::strchr(start, '/');
    const std::size_t length = slash != nullptr ? static_cast<std::size_t>(slash - start) : std::strlen(start);
    if (length > 0) {
      node = node->FindChild(start, length);
      if (node == nullptr) {
        return nullptr;
      }
    }
    // A closing '/' ends the path, so "A/B/" and "A/B" give the same node.
    if (slash == nullptr || slash[1] == '\0') {
      return node;
    }
    start = slash + 1;
  }
}

CStream* CArchiveTree::Open(const char* name, std::uint32_t flags)
{
  if (name == nullptr) {
    return nullptr;
  }
  const std::string folder(name, FolderLength(name));
  for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root) {
    CArchiveNode* node = FindArchiveNode(folder.c_str(), root->get());
    if (node != nullptr) {
      // Only the deepest archive of each root is asked; when it does not open the member, the
      // search goes on to the next older root.
      if (CStream* stream = node->GetArchive()->OpenMember(name, flags)) {
        return stream;
      }
    }
  }
  return nullptr;
}

bool CArchiveTree::CanWrite(const char* name, bool& result)
{
  if (name == nullptr) {
    return false;
  }
  const std::string folder(name, FolderLength(name));
  for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root) {
    // Unlike in Open, the newest root with an archive on the path decides alone, whatever it
    // answers.
    if (CArchiveNode* node = FindArchiveNode(folder.c_str(), root->get())) {
      return node->GetArchive()->CanWrite(name, result);
    }
  }
  return false;
}

void CArchiveTree::Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec)
{
  for (auto root = m_roots.rbegin(); root != m_roots.rend(); ++root) {
    CArchiveNode* node = FindArchiveNode(spec.GetFolder(), root->get());
    // With no archive on the path itself there may still be some below it: a search from the root
    // finds archives mounted at "Maps/" only through the plain node.
    if (node == nullptr) {
      node = FindNode(spec.GetFolder(), root->get());
    }
    if (node != nullptr) {
      node->Enumerate(callback, spec);
    }
  }
}

CArchiveTree& GetArchiveTree()
{
  static CArchiveTree tree;
  return tree;
}

// ---------------------------------------------------------------------------
// Start-up mounting

namespace
{

bool MountStandardArchive(const char* fileName)
{
  // Each archive gets a root of its own; at the same node a second one would replace the first
  // instead of lying over it.
  return GetArchiveTree().Mount(fileName, true, false, "/", false, 0);
}

// An archive beside the game that cannot be mounted is named in the log: its
// content is missing from the game.
bool MountNamedArchive(const char* fileName)
{
  if (MountStandardArchive(fileName)) {
    return true;
  }
  // A file that is merely absent is not logged, since the start-up tries several names in turn.
  if (FileExists(fileName, kOpenAsIs)) {
    LogContentProblem(fileName, "archive refused: not a readable ZIP archive");
  }
  return false;
}

// "./" + every "*.QZD" file of the current folder, sorted without regard to case.
std::vector<std::string> CollectExtraArchives()
{
  CFileSearchSpec spec;
  spec.Set("./", "QZD");
  spec.SetMode(kSearchFolderOnly);
  const int count = CountFiles(spec, kOpenAsIs);
  constexpr int kNameField = 80;
  // One fixed field of 80 characters for each name, so the third begins at byte 160; at least one
  // field is made even when nothing was found.
  std::vector<char> names(static_cast<std::size_t>(std::max(count, 1)) * kNameField, '\0');
  const int collected = CollectFileNames(spec, names.data(), nullptr, kNameField, count, kOpenAsIs);
  std::vector<std::string> result;
  for (int i = 0; i < collected; ++i) {
    result.emplace_back(names.data() + static_cast<std::size_t>(i) * kNameField);
  }
  // The order decides precedence: "b.QZD" is mounted after "a.QZD" and is therefore searched
  // first, however the folder lists them.
  std::sort(result.begin(), result.end(),
            [](const std::string& a, const std::string& b) { return CompareFileNames(a.c_str(), b.c_str()) < 0; });
  return result;
}

void MountFolderArchives()
{
  CFileSearchSpec spec;
  spec.Set("", "zip");
  spec.SetMode(kSearchEveryFolder);
  CFileNameList list;
  list.Collect(spec);
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string name = list.GetName(i).GetText();
    if (name.size() < 4) {
      continue;
    }
    // Cuts off ".zip": "Maps/Town.zip" is mounted at "Maps/Town/". The first name asks for a new
    // root and the others join the newest one.
    const std::string mountPath = name.substr(0, name.size() - 4) + "/";
    if (!GetArchiveTree().Mount(name.c_str(), i == 0, true, mountPath.c_str(), true, 0)) {
      LogContentProblem(name.c_str(), "archive refused: not a readable ZIP archive");
    } else {
      // Its directory is read at once: a damaged archive is named at
      // start-up, and its members are missing files from the first lookup,
      // not something found wrong in the middle of play.
      GetArchiveTree().CheckLastMount(mountPath.c_str());
    }
    g_archivesMounted = true;
  }
  list.Clear();
}

} // namespace

void MountArchives(const char* dataFolder, bool skipStandard, bool skipFolderArchives)
{
  if (g_archivesMounted) {
    // Mounting again would stack every archive a second time over the first
    // ones: a fault of the caller, which must unmount first.
    FatalError("Archives Already Mounted", "The archives were mounted a second time without being unmounted first.");
  }
  const std::string data = dataFolder != nullptr ? dataFolder : "";
  if (!skipStandard) {
    // The standard and extra archives are looked for in the current folder; the base moves to the
    // data folder only afterwards, for the search in MountFolderArchives.
    SetBaseFolder(".");
    const std::vector<std::string> extra = CollectExtraArchives();
    char executable[kMaxPathLength + 1] = {};
    bool mounted = GetModulePath(executable, sizeof(executable)) && MountStandardArchive(executable);
    // The chain stops at the first success, so the .ZIP is tried only without an archive in the
    // executable, and the .DAT only without both.
    mounted = mounted || MountNamedArchive((data + ".ZIP").c_str());
    mounted = mounted || MountNamedArchive((data + ".DAT").c_str());
    for (const std::string& name : extra) {
      // The call stands before || so that every extra archive is mounted, even after an earlier
      // success.
      mounted = MountNamedArchive(name.c_str()) || mounted;
    }
    g_archivesMounted = g_archivesMounted || mounted;
  }
  SetBaseFolder(data.c_str());
  if (!skipFolderArchives) {
    MountFolderArchives();
  }
}

void UnmountArchives()
{
  // Archives put into the tree by direct Mount calls alone do not set the flag and stay mounted
  // here.
  if (g_archivesMounted) {
    GetArchiveTree().UnmountAll();
    g_archivesMounted = false;
  }
}

bool AreArchivesMounted()
{
  return g_archivesMounted;
}

namespace
{
// Registers the unmounting as an engine state reset, so that MountArchives can run again after one
// without its fatal error.
const bool kArchivesReset = AddEngineStateReset(&UnmountArchives);
} // namespace
