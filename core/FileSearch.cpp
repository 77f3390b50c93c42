/*
 * Finds files or folders by prefix and extension, on disk and in the mounted archives, and hands
 * the matches to a callback. EnumerateFiles turns the spec's folder into a disk root for the
 * recursive EnumerateDiskFiles, then gives the original spec to the archive tree. For each
 * extension the walk reports a folder's own matches before it descends. The callback decides what
 * is kept. A spec holds its folder and prefix as bare pointers, so those strings must outlive the
 * search.
 */
#include "core/FileSearch.h"

#include "core/ArchiveTree.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/PathResolver.h"
#include "core/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// CFileSearchSpec

CFileSearchSpec::CFileSearchSpec()
{
  Reset();
}

void CFileSearchSpec::Reset()
{
  m_mode = kSearchSkipDashFolders;
  m_listFolders = 0;
  m_folder = nullptr;
  m_prefix = nullptr;
  // The disk walk loops over the extensions, so a spec with none finds nothing and enters no
  // sub-folder until one is set or added.
  m_extensionCount = 0;
}

namespace
{

const char* WithoutDot(const char* extension)
{
  if (extension == nullptr) {
    return "";
  }
  return extension[0] == '.' ? extension + 1 : extension;
}

} // namespace

void CFileSearchSpec::Set(const char* folder, const char* extension)
{
  m_folder = folder;
  m_listFolders = 0;
  m_prefix = "";
  m_extensionCount = 1;
  m_extensions[0] = WithoutDot(extension);
}

void CFileSearchSpec::SetFolders(const char* folder, bool dashOnly)
{
  m_folder = folder;
  m_listFolders = 1;
  // The prefix filters what is reported, not which folders are entered: in the default mode a
  // "-old" folder is listed but not descended into.
  m_prefix = dashOnly ? "-" : "";
  m_extensionCount = 1;
  m_extensions[0] = "";
}

void CFileSearchSpec::AddExtension(const char* extension)
{
  if (m_extensionCount < kMaxSearchExtensions) {
    m_extensions[m_extensionCount++] = WithoutDot(extension);
  }
}

// ---------------------------------------------------------------------------
// Receivers

bool DispatchFoundFile(CFoundFileCallback& callback, const char* name, std::uint32_t size, std::uint16_t dosDate,
                       std::uint16_t dosTime)
{
  if (callback.IsKnown(name)) {
    return false;
  }
  SFoundFile record;
  record.size = size;
  record.dosDate = dosDate;
  record.dosTime = dosTime;
  callback.OnFile(name, record);
  return true;
}

CFileNameCollector::CFileNameCollector(int nameWidth, char* names, std::uint8_t* sizes, int maximumCount, int stride)
    : m_nameWidth(nameWidth), m_names(names), m_sizes(sizes), m_maximumCount(maximumCount), m_stride(stride)
{
}

void CFileNameCollector::OnFile(const char* name, const SFoundFile& record)
{
  if (m_count >= m_maximumCount || m_stride <= 0) {
    return;
  }
  // Both buffers share the stride, in bytes: with a stride of 32, the entry at index 3 starts at
  // byte 96 of each.
  const std::size_t field = static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_count);
  if (m_names != nullptr) {
    // A name must fit its field with its NUL, whatever width was given.
    const int width = m_nameWidth > 0 ? std::min(m_nameWidth, m_stride - 1) : m_stride - 1;
    if (static_cast<int>(std::strlen(name)) > width) {
      char text[512];
      std::snprintf(text, sizeof(text), "\"%s\" is an illegal file name bacause it is more that %d characters long",
                    name, width);
      FatalError("Illeagal file name", text);
    }
    std::memcpy(m_names + field, name, std::strlen(name) + 1);
  }
  if (m_sizes != nullptr && m_stride >= 4) {
    // Copied as bytes because a stride that is no multiple of 4 puts fields at addresses unaligned
    // for a 32-bit store.
    std::memcpy(m_sizes + field, &record.size, 4);
  }
  ++m_count;
}

bool CFileNameCollector::IsKnown(const char* name)
{
  if (m_names == nullptr) {
    return false;
  }
  for (int i = 0; i < m_count; ++i) {
    if (CompareFileNames(m_names + static_cast<std::size_t>(m_stride) * i, name) == 0) {
      return true;
    }
  }
  return false;
}

void CFileNameList::OnFile(const char* name, const SFoundFile& record)
{
  SFileNameRecord entry;
  entry.name = name;
  entry.size = record.size;
  entry.dosDate = record.dosDate;
  entry.dosTime = record.dosTime;
  m_records.push_back(std::move(entry));
}

bool CFileNameList::IsKnown(const char* name)
{
  return std::any_of(m_records.begin(), m_records.end(), [name](const SFileNameRecord& record) {
    return CompareFileNames(record.name.GetText(), name) == 0;
  });
}

int CFileNameList::Collect(const CFileSearchSpec& spec)
{
  m_records.clear();
  return EnumerateFiles(*this, spec, 0);
}

// ---------------------------------------------------------------------------
// The walk

namespace
{

struct SDiskEntry {
  std::string name;
  bool isFolder = false;
  std::uint32_t size = 0;
  std::uint16_t dosDate = 0;
  std::uint16_t dosTime = 0;
};

// The folder's entries in name order (case aside), so searches give the same
// order on every machine.
std::vector<SDiskEntry> ListFolder(const std::string& folder)
{
  std::vector<SDiskEntry> entries;
  std::error_code error;
  const std::string resolved = ResolveDiskPath(folder.empty() ? "." : folder);
  // The error_code overloads keep a missing or unreadable folder from throwing: the list is then
  // empty, or ends where reading failed.
  for (fs::directory_iterator it(resolved, error), end; !error && it != end; it.increment(error)) {
    SDiskEntry entry;
    entry.name = it->path().filename().string();
    std::error_code statError;
    entry.isFolder = it->is_directory(statError);
    if (!entry.isFolder) {
      entry.size = static_cast<std::uint32_t>(it->file_size(statError));
    }
    const fs::file_time_type written = it->last_write_time(statError);
    if (!statError) {
      // The file clock's epoch is left to the implementation, so the time is converted to the
      // system clock, whose seconds count from 1970.
      const auto system = std::chrono::file_clock::to_sys(written);
      MakeDosDateTime(std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count(),
                      entry.dosDate, entry.dosTime);
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const SDiskEntry& a, const SDiskEntry& b) {
    return CompareFileNames(a.name.c_str(), b.name.c_str()) < 0;
  });
  return entries;
}

// "*.ext" matches by the text after the last '.' (case aside), so that
// "a.b.ext" is an ".ext" file; an empty extension matches every name.
bool MatchesExtension(const std::string& name, const char* extension)
{
  if (extension[0] == '\0') {
    return true;
  }
  // Only the last part counts: "a.tar.gz" matches "gz" but never "tar.gz", and a name without a
  // dot matches no non-empty extension.
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && CompareFileNames(name.c_str() + dot + 1, extension) == 0;
}

} // namespace

void EnumerateDiskFiles(CFoundFileCallback& callback, const CFileSearchSpec& spec, std::size_t nameSkip)
{
  const std::string folder = spec.GetFolder();
  // Each level lengthens the path, so this limit also ends a descent through folder links that
  // loop.
  if (folder.size() > kMaxPathLength) {
    return;
  }
  // Text after the last separator is dropped: "data/maps" searches "data/", so the folder must end
  // with a separator to be searched itself.
  const std::size_t cut = folder.find_last_of("/\\");
  const std::string directory = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
  const std::string reportedFolder = directory.substr(std::min(nameSkip, directory.size()));
  const std::vector<SDiskEntry> entries = ListFolder(directory);
  const char* prefix = spec.GetPrefix();

  for (int e = 0; e < spec.GetExtensionCount(); ++e) {
    const char* extension = spec.GetExtension(e).GetText();
    for (const SDiskEntry& entry : entries) {
      if (entry.isFolder != spec.ListsFolders() || entry.name[0] == '.') {
        continue;
      }
      if (!StartsWithNoCase(entry.name.c_str(), prefix) || !MatchesExtension(entry.name, extension)) {
        continue;
      }
      if (entry.name.find('~') != std::string::npos) {
        char text[512];
        std::snprintf(text, sizeof(text), "\"%s\" is an illegal file name bacause it contains a tilde character",
                      entry.name.c_str());
        FatalError("Illeagal file name", text);
      }
      const std::string name = reportedFolder + entry.name;
      if (name.size() > kMaxPathLength) {
        // A cut path would name another file: the file is left out, and said so.
        char text[160];
        std::snprintf(text, sizeof(text), "Left out of the search: the path \"%.60s...\" is longer than %d characters",
                      name.c_str(), static_cast<int>(kMaxPathLength));
        LogWarning(text);
        continue;
      }
      DispatchFoundFile(callback, name.c_str(), entry.size, entry.dosDate, entry.dosTime);
    }
    if (spec.GetMode() == kSearchFolderOnly) {
      continue;
    }
    // While ZIP is the extension in turn, folders named "cache" in whatever case are not entered;
    // for other extensions they are.
    const bool searchingArchives = !spec.ListsFolders() && CompareFileNames(extension, "ZIP") == 0;
    for (const SDiskEntry& entry : entries) {
      // The sub-folder pattern "*." only finds names without a '.'.
      if (!entry.isFolder || entry.name.find('.') != std::string::npos) {
        continue;
      }
      if (spec.GetMode() == kSearchSkipDashFolders && entry.name[0] == '-') {
        continue;
      }
      if (searchingArchives && CompareFileNames(entry.name.c_str(), "cache") == 0) {
        continue;
      }
      const std::string subFolder = directory + entry.name + "/";
      // The copy leaves the caller's spec unchanged. It points into subFolder, which must
      // therefore live through the recursive call. nameSkip is passed on as it is, since the base
      // folder's length is the same at each depth.
      CFileSearchSpec sub = spec;
      sub.SetFolder(subFolder.c_str());
      EnumerateDiskFiles(callback, sub, nameSkip);
    }
  }
}

int EnumerateFiles(CFoundFileCallback& callback, const CFileSearchSpec& spec, std::uint32_t flags)
{
  std::string root;
  std::size_t nameSkip = 0;
  if ((flags & kOpenAsIs) != 0) {
    root = spec.GetFolder();
  } else {
    const std::string base = GetBaseFolder();
    root = base;
    // An empty base must stay empty: a separator added to it would make a relative folder start at
    // the root of the disk.
    if (!root.empty() && !IsPathSeparator(root.back())) {
      root += '/';
    }
    // With base "." and folder "data/", root becomes "./data/" and nameSkip 2, so a match is
    // reported as "data/a.txt".
    nameSkip = root.size();
    root += spec.GetFolder();
  }
  CFileSearchSpec disk = spec;
  disk.SetFolder(root.c_str());
  EnumerateDiskFiles(callback, disk, nameSkip);
  if (AreArchivesMounted()) {
    // The archives get the caller's folder without the base, the same form in which disk matches
    // are reported, so that IsKnown can compare the two.
    GetArchiveTree().Enumerate(callback, spec);
  }
  return callback.GetCount();
}

int CountFiles(const CFileSearchSpec& spec, std::uint32_t flags)
{
  // The counter remembers no names, so this counts the matches handed over, not distinct names.
  CFileCounter counter;
  return EnumerateFiles(counter, spec, flags);
}

int CollectFileNames(const CFileSearchSpec& spec, char* names, std::uint8_t* sizes, int stride, int maximumCount,
                     std::uint32_t flags)
{
  // The width leaves one byte for the NUL: a stride of 32 allows 31 characters. The constructor
  // takes maximumCount before stride, the reverse of this function; both are int, so a swap would
  // compile.
  CFileNameCollector collector(stride - 1, names, sizes, maximumCount, stride);
  return EnumerateFiles(collector, spec, flags);
}

const char* GetCacheFolderName()
{
  // The walk compares folder names with its own literal "cache", so a new name here must be made
  // there too.
  return "Cache";
}
