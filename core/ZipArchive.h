#pragma once
// One mounted ZIP archive of stored (uncompressed) entries, and the stream
// over one of its entries.
//
// Records read (little-endian): the end of central directory record (found by
// scanning backwards over the last 65,557 bytes, so an archive comment does not
// hide it; signature 0x06054B50 or the game's own 0x06055A51), the central
// directory file headers (0x02014B50: 46 bytes, name, extra field, comment) and
// each entry's local file header (0x04034B50: 30 bytes, name, extra field). A
// member's data starts after its own local header, whose name and extra lengths
// may differ from the central directory's.

#include "core/FileHandle.h"
#include "core/LittleEndian.h"
#include "core/Stream.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CFileSearchSpec;
class CFoundFileCallback;

constexpr std::uint32_t kZipLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kZipCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kZipEndSignature = 0x06054B50;
constexpr std::uint32_t kZipEndSignatureAlternative = 0x06055A51;
constexpr std::uint32_t kZipLocalHeaderSize = 30;
constexpr std::uint32_t kZipCentralRecordSize = 42; // after the signature
constexpr std::uint32_t kZipEndRecordSize = 22;

// The central directory record as stored, after its signature.
struct SZipDirectoryRecord {
  std::uint8_t bytes[kZipCentralRecordSize] = {};

  std::uint16_t Get16(int offset) const { return ReadLittle16(bytes + offset); }
  std::uint32_t Get32(int offset) const { return ReadLittle32(bytes + offset); }
  void Set16(int offset, std::uint16_t value) { WriteLittle16(bytes + offset, value); }
  void Set32(int offset, std::uint32_t value) { WriteLittle32(bytes + offset, value); }

  // Field offsets within the record.
  static constexpr int kVersionMadeBy = 0, kVersionNeeded = 2, kFlags = 4, kMethod = 6, kTime = 8, kDate = 10,
                       kCrc = 12, kCompressedSize = 16, kSize = 20, kNameLength = 24, kExtraLength = 26,
                       kCommentLength = 28, kDiskStart = 30, kInternalAttributes = 32, kExternalAttributes = 34,
                       kLocalOffset = 38;
};

struct CZipEntry {
  std::string name;       // mount prefix + name stored in the archive
  std::string storedName; // the name as stored
  SZipDirectoryRecord record;
  bool open = false;
  bool listed = false;
  // The name and extra lengths of the local header, read on first use.
  bool localKnown = false;
  std::uint16_t localNameLength = 0;
  std::uint16_t localExtraLength = 0;

  std::uint32_t GetOffset() const { return record.Get32(SZipDirectoryRecord::kLocalOffset); }
  std::uint32_t GetSize() const { return record.Get32(SZipDirectoryRecord::kSize); }
  std::uint32_t GetCompressedSize() const { return record.Get32(SZipDirectoryRecord::kCompressedSize); }
  std::uint32_t GetDataStart() const { return GetOffset() + kZipLocalHeaderSize + localNameLength + localExtraLength; }
  std::uint32_t GetDataEnd() const { return GetDataStart() + GetCompressedSize(); }
};

class CZipArchive
{
public:
  CZipArchive() = default;
  CZipArchive(const CZipArchive&) = delete;
  CZipArchive& operator=(const CZipArchive&) = delete;
  ~CZipArchive();

  // Stores the fields; true at once when lazy, else reads the directory and
  // keeps the file open.
  bool Init(const char* fileName, bool writable, const char* mountPath, bool lazy, std::uint32_t openFlags);
  // Closes the file and forgets the directory.
  void Close();
  // Reads the directory; false (and the archive closed) for a damaged one.
  bool ReadDirectory();
  // Reads the directory now when it has not been read (a lazily mounted
  // archive otherwise waits for its first lookup); false, the archive then
  // refused with the log naming it, when it cannot be read.
  bool CheckDirectory();
  // Whether the directory was found damaged: the archive then lists nothing.
  bool IsRefused() const { return m_refused; }

  // A stream over the entry (or, with create and write, over the entry being
  // rewritten); null when the archive does not hold the name.
  CStream* OpenMember(const char* name, std::uint32_t flags);
  // True when the archive covers and holds the name; result: it may be rewritten.
  bool CanWrite(const char* name, bool& result);
  void Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec);
  // Binary search of the name index; lowerBound receives where the name is or would be.
  CZipEntry* FindEntry(const char* name, int* lowerBound);

  bool IsOpen() const { return m_open; }
  bool IsDirty() const { return m_dirty; }
  bool IsWritable() const { return m_writable; }
  const char* GetFileName() const { return m_fileName.c_str(); }
  const char* GetMountPrefix() const { return m_prefix.c_str(); }
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  CZipEntry& GetEntry(int i) { return *m_entries[i]; }
  CZipEntry& GetEntryByName(int i) { return *m_entries[m_nameIndex[i]]; }
  int GetOpenMemberCount() const { return m_openMembers; }
  std::uint32_t GetEndSignature() const { return m_endSignature; }

  // Writing (rewrite of an entry in place). The writers answer false when a
  // byte did not reach the file.
  // Slides the entries after it down over it; the entry then lies last. Null
  // when the data could not be moved.
  CZipEntry* MoveEntryToEnd(CZipEntry& entry);
  bool WriteLocalHeader(CZipEntry& entry);
  bool WriteEndRecord(std::uint32_t directoryStart);

private:
  friend class CArchiveMemberStream;

  // Reads the directory when it has not been read; when it cannot be, the
  // archive is refused (logged once) and lists nothing until it is opened again.
  void EnsureDirectory();
  bool FindEndRecord(CStream& stream, std::uint32_t fileLength, std::uint32_t& endPosition, std::uint32_t& count,
                     std::uint32_t& directoryOffset, std::uint32_t& directorySize);
  bool WalkForDirectory(CStream& stream, std::uint32_t fileLength, std::uint32_t& count,
                        std::uint32_t& directoryOffset);
  bool ReadEntries(CStream& stream, std::uint32_t fileLength, std::uint32_t count, std::uint32_t directoryOffset,
                   std::uint32_t shift);
  // Reads the entry's local header lengths; false for a damaged header.
  bool ReadLocalHeader(CZipEntry& entry);
  bool FolderMatchesPrefix(const char* name) const;
  void SortEntries();
  CStream* OpenForRewrite(CZipEntry& entry);
  // Called by a member stream's Close; false when the directory written then
  // did not reach the file.
  bool MemberClosed(CZipEntry& entry, bool sharedHandle, bool wrote);
  bool WriteDirectory();
  std::uint32_t GetFileLength();

  // The file's length as last asked while only reading; -1 when unknown.
  // Asking the file system was most of a member open's cost, and the length
  // changes only through this archive's own writes, which ask afresh.
  std::int64_t m_readLength = -1;
  bool m_open = false;
  bool m_refused = false;
  bool m_dirty = false;
  bool m_keepOpen = false;
  std::unique_ptr<CFileHandle> m_file;
  std::string m_fileName;
  std::string m_prefix;
  std::vector<std::unique_ptr<CZipEntry>> m_entries; // in local-header offset order
  std::vector<std::uint32_t> m_nameIndex;            // entries in name order
  int m_openMembers = 0;
  std::uint32_t m_openFlags = 0;
  std::uint32_t m_endSignature = kZipEndSignature;
  bool m_writable = false;
  std::recursive_mutex m_mutex; // member streams may open and close on the streaming thread
};

// Reads the archive's directory (the free form of CZipArchive::ReadDirectory).
bool OpenZipArchive(CZipArchive& archive);
CZipEntry* FindZipEntry(CZipArchive& archive, const char* name, int* lowerBound);

// A stream over one entry. Reads are positioned reads (pread), so member streams
// sharing the archive's file never race on its position.
class CArchiveMemberStream : public CStdioStream
{
public:
  // Opens the stream on the entry (see CZipArchive::OpenMember); IsValid tells.
  CArchiveMemberStream(CZipArchive& archive, CZipEntry& entry, std::uint32_t flags);
  ~CArchiveMemberStream() override;
  bool IsValid() const { return m_file != nullptr && m_file->IsOpen(); }
  // The member was read from its start to its end and its CRC-32 differs from
  // the directory's: the read that reached the end, and every read after it,
  // returned nothing.
  bool IsDamaged() const { return m_damaged; }
  bool HasReadFailed() const override { return m_damaged; }

  std::uint32_t Write(const void* buffer, std::uint32_t n) override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  std::uint32_t ReadAt(std::uint32_t position, void* buffer, std::uint32_t n) override;
  bool SeekRelative(std::int32_t distance) override;
  bool Seek(std::uint32_t position) override;
  std::int32_t Tell() override;
  std::int32_t GetSize() override;
  int SetSize(std::uint32_t n) override;
  // A rewritten entry gets its header and the archive its directory; false
  // when they did not reach the file.
  bool Close() override;
  bool ReadLine(char* buffer, std::uint32_t capacity) override { return CStdioStream::ReadLine(buffer, capacity); }

private:
  std::uint32_t GetDataStart() const { return m_entry != nullptr ? m_entry->GetDataStart() : 0; }
  std::uint32_t GetEntrySize() const { return m_entry != nullptr ? m_entry->GetSize() : 0; }
  // Extends the CRC-32 of the bytes read from the member's start by n bytes read
  // at the offset; false when they complete the member and the CRC differs.
  bool CheckCrc(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t n);

  bool m_ownHandle = false;
  std::uint32_t m_position = 0; // absolute offset in the archive file
  CZipEntry* m_entry = nullptr;
  CFileHandle* m_file = nullptr; // the archive's (shared) or m_ownFile
  std::unique_ptr<CFileHandle> m_ownFile;
  CZipArchive* m_archive = nullptr;
  std::uint32_t m_flags = 0;
  bool m_counted = false;
  bool m_checkCrc = false;
  bool m_damaged = false;
  std::uint32_t m_crc = 0; // over the first m_crcLength bytes of the member
  std::uint32_t m_crcLength = 0;
};
