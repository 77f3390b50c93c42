#pragma once
// File search: a CFileSearchSpec describes a folder, up to five extensions,
// whether files or folders are listed and how deep to go; EnumerateFiles walks
// the disk under the base folder and then the mounted archives and hands every
// match to a found-file callback.

#include "core/RefString.h"

#include <cstdint>
#include <vector>

constexpr int kSearchEveryFolder = 0;     // every sub-folder
constexpr int kSearchSkipDashFolders = 1; // every sub-folder except those beginning with '-'
constexpr int kSearchFolderOnly = 2;      // only the folder itself
constexpr int kMaxSearchExtensions = 5;

class CFileSearchSpec
{
public:
  CFileSearchSpec();
  void Reset();
  // Files of the folder with one extension (a leading '.' dropped).
  void Set(const char* folder, const char* extension);
  // The sub-folders of the folder; with dashOnly only those beginning with '-'.
  void SetFolders(const char* folder, bool dashOnly);
  void AddExtension(const char* extension);
  void SetMode(int mode) { m_mode = mode; }
  int GetMode() const { return m_mode; }
  int GetExtensionCount() const { return m_extensionCount; }
  const CRefString& GetExtension(int i) const { return m_extensions[i]; }
  bool ListsFolders() const { return m_listFolders != 0; }
  // The folder, ending with '/' or empty; never null.
  const char* GetFolder() const { return m_folder != nullptr ? m_folder : ""; }
  void SetFolder(const char* folder) { m_folder = folder; }
  const char* GetPrefix() const { return m_prefix != nullptr ? m_prefix : ""; }

private:
  int m_mode;
  int m_listFolders;
  const char* m_folder; // not owned
  const char* m_prefix; // not owned
  int m_extensionCount;
  CRefString m_extensions[kMaxSearchExtensions];
};

// What a match carries: disk files their size and last write, archive entries
// theirs, folders zeros.
struct SFoundFile {
  std::uint32_t size = 0;
  std::uint16_t dosDate = 0;
  std::uint16_t dosTime = 0;
};

class CFoundFileCallback
{
public:
  virtual ~CFoundFileCallback() = default;
  virtual int GetCount() = 0;
  virtual void OnFile(const char* name, const SFoundFile& record) = 0;
  // True drops the match before OnFile.
  virtual bool IsKnown(const char* name) = 0;
};

class CFileCounter : public CFoundFileCallback
{
public:
  int GetCount() override { return m_count; }
  void OnFile(const char*, const SFoundFile&) override { ++m_count; }
  bool IsKnown(const char*) override { return false; }

private:
  int m_count = 0;
};

// Collects names into fixed-width fields of a caller's buffer (names + stride x
// count) and sizes into another buffer with the same stride.
class CFileNameCollector : public CFoundFileCallback
{
public:
  CFileNameCollector(int nameWidth, char* names, std::uint8_t* sizes, int maximumCount, int stride);
  int GetCount() override { return m_count; }
  void OnFile(const char* name, const SFoundFile& record) override;
  bool IsKnown(const char* name) override;

private:
  int m_nameWidth;
  char* m_names;
  std::uint8_t* m_sizes;
  int m_maximumCount;
  int m_stride;
  int m_count = 0;
};

struct SFileNameRecord {
  CRefString name;
  std::uint32_t size = 0;
  std::uint16_t dosDate = 0;
  std::uint16_t dosTime = 0;
};

class CFileNameList : public CFoundFileCallback
{
public:
  int GetCount() override { return static_cast<int>(m_records.size()); }
  void OnFile(const char* name, const SFoundFile& record) override;
  bool IsKnown(const char* name) override;
  // Frees the records, then collects the matches of the search.
  int Collect(const CFileSearchSpec& spec);
  CRefString GetName(int i) const { return m_records[i].name; }
  const SFileNameRecord& GetRecord(int i) const { return m_records[i]; }
  void Clear() { m_records.clear(); }

private:
  std::vector<SFileNameRecord> m_records;
};

// False when the callback already knows the name; else hands it over.
bool DispatchFoundFile(CFoundFileCallback& callback, const char* name, std::uint32_t size, std::uint16_t dosDate,
                       std::uint16_t dosTime);
// The disk walk, then the archives; answers the callback's count.
int EnumerateFiles(CFoundFileCallback& callback, const CFileSearchSpec& spec, std::uint32_t flags);
void EnumerateDiskFiles(CFoundFileCallback& callback, const CFileSearchSpec& spec, std::size_t nameSkip);
int CountFiles(const CFileSearchSpec& spec, std::uint32_t flags);
int CollectFileNames(const CFileSearchSpec& spec, char* names, std::uint8_t* sizes, int stride, int maximumCount,
                     std::uint32_t flags);
const char* GetCacheFolderName();
