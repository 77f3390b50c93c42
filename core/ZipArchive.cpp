/*
 * Presents an uncompressed zip file as a folder of members that can be listed, read in place and
 * rewritten. The directory, read by Init or at first use, becomes entries sorted by file offset
 * and an index sorted by name. OpenMember hands out streams that share the archive's handle or
 * open their own; m_openMembers counts the sharing ones, so the last to close can release the
 * handle. A rewrite moves its member to the end of the file, lets it grow over the old directory,
 * and writes a new directory when its stream closes.
 */
#include "core/ZipArchive.h"

#include "core/ContentLog.h"
#include "core/Crc32.h"
#include "core/ErrorReporting.h"
#include "core/FileSearch.h"
#include "core/LittleEndian.h"
#include "core/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// How far back from the end the end record may lie: its 22 bytes and the
// longest comment.
constexpr std::uint32_t kEndRecordSearchSpan = kZipEndRecordSize + 0xFFFF;
// Flag bit 3: the sizes and CRC follow the member's data instead of standing in its local header.
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;

bool IsEndSignature(std::uint32_t signature)
{
  return signature == kZipEndSignature || signature == kZipEndSignatureAlternative;
}

// The length of the folder part of a name: up to and including its last separator.
std::size_t FolderPartLengthOf(const char* name)
{
  std::size_t length = 0;
  // "maps/a/b.txt" gives 7, the length of "maps/a/"; a name without a separator gives 0.
  for (std::size_t i = 0; name[i] != '\0'; ++i) {
    if (IsPathSeparator(name[i])) {
      length = i + 1;
    }
  }
  return length;
}

bool EndsWithNoCase(const std::string& name, const char* ending)
{
  const std::size_t length = std::strlen(ending);
  // The length is tested first, so the pointer cannot start before the name.
  return name.size() >= length && CompareFileNames(name.c_str() + name.size() - length, ending) == 0;
}

// Mode 1 skips entries inside a folder beginning with '-' below the searched folder.
bool LiesInDashFolder(const char* rest)
{
  const char* lastSlash = std::strrchr(rest, '/');
  if (lastSlash == nullptr) {
    return false;
  }
  // The rest has a slash, so a leading '-' belongs to a folder: "-old/a.txt" is skipped, while
  // "-a.txt" has already answered false.
  if (rest[0] == '-') {
    return true;
  }
  for (const char* p = std::strstr(rest, "/-"); p != nullptr; p = std::strstr(p + 1, "/-")) {
    // A "/-" at the last slash begins the file's own name: "x/-a.txt" is kept, "x/-old/a.txt" is
    // not.
    if (p != lastSlash) {
      return true;
    }
  }
  return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading the directory

CZipArchive::~CZipArchive()
{
  // Streams hold plain pointers to the archive and its entries, so they must be closed before it
  // goes.
  Close();
}

bool CZipArchive::Init(const char* fileName, bool writable, const char* mountPath, bool lazy, std::uint32_t openFlags)
{
  Close();
  m_fileName = fileName != nullptr ? fileName : "";
  m_writable = writable;
  // The prefix is joined to stored names as it stands, so a mount path has to bring its own last
  // separator. Null or a leading '/' mounts at the root.
  m_prefix = mountPath != nullptr && mountPath[0] != '/' ? mountPath : "";
  m_openFlags = openFlags;
  // Success says nothing about the file yet; EnsureDirectory finds out at the first use.
  if (lazy) {
    return true;
  }
  // An archive read at once keeps its handle open between members; a lazy one opens it on demand.
  m_keepOpen = true;
  return OpenZipArchive(*this);
}

void CZipArchive::Close()
{
  std::lock_guard lock(m_mutex);
  m_file.reset();
  m_entries.clear();
  m_nameIndex.clear();
  m_open = false;
  m_dirty = false;
  // A later Init gets a fresh attempt, even after a refusal.
  m_refused = false;
}

std::uint32_t CZipArchive::GetFileLength()
{
  if (m_file == nullptr) {
    return 0;
  }
  const bool writing = (m_file->GetOpenFlags() & kOpenWrite) != 0;
  // The length can change while the handle writes, so it is cached only for read-only handles; -1
  // means not asked yet.
  if (writing) {
    m_readLength = -1; // the next read-only open must ask again
  }
  if (writing || m_readLength < 0) {
    const std::int32_t length = m_file->GetSize();
    const std::uint32_t known = length > 0 ? static_cast<std::uint32_t>(length) : 0;
    if (!writing) {
      m_readLength = known;
    }
    return known;
  }
  return static_cast<std::uint32_t>(m_readLength);
}

bool CZipArchive::FindEndRecord(CStream& stream, std::uint32_t fileLength, std::uint32_t& endPosition,
                                std::uint32_t& count, std::uint32_t& directoryOffset, std::uint32_t& directorySize)
{
  if (fileLength < kZipEndRecordSize) {
    return false;
  }
  // The tail is at most 22 + 65535 = 65557 bytes, however large the file is.
  const std::uint32_t span = std::min(fileLength, kEndRecordSearchSpan);
  const std::uint32_t tailStart = fileLength - span;
  std::vector<std::uint8_t> tail(span);
  if (stream.ReadAt(tailStart, tail.data(), span) != span) {
    return false;
  }
  // The archive's own record is the one whose comment reaches exactly to the
  // end of the file. A comment may itself hold records that do so, but those
  // lie after the record the comment belongs to: the farthest back wins. Only
  // when no record fits exactly is the last one that fits inside the file taken.
  std::int64_t exact = -1;
  std::int64_t fallback = -1;
  // The scan runs backward: each exact match replaces the one before, leaving the farthest back,
  // while the fallback keeps the first it meets, the one nearest the end.
  for (std::int64_t i = span - kZipEndRecordSize; i >= 0; --i) {
    const std::uint8_t* record = tail.data() + i;
    if (!IsEndSignature(ReadLittle32(record))) {
      continue;
    }
    // The comment length stands at byte 20. In a tail of 122 bytes, a record at 90 with a 10-byte
    // comment ends at 90 + 22 + 10 = 122, an exact fit.
    const std::uint64_t recordEnd = std::uint64_t(i) + kZipEndRecordSize + ReadLittle16(record + 20);
    if (recordEnd == span) {
      exact = i;
    } else if (fallback < 0 && recordEnd < span) {
      fallback = i;
    }
  }
  const std::int64_t chosen = exact >= 0 ? exact : fallback;
  if (chosen < 0) {
    return false;
  }
  const std::uint8_t* record = tail.data() + chosen;
  m_endSignature = ReadLittle32(record);
  // The index within the tail becomes a position in the file, which ReadDirectory needs to work
  // out the shift.
  endPosition = tailStart + static_cast<std::uint32_t>(chosen);
  count = ReadLittle16(record + 10);
  directorySize = ReadLittle32(record + 12);
  directoryOffset = ReadLittle32(record + 16);
  return true;
}

bool CZipArchive::WalkForDirectory(CStream& stream, std::uint32_t fileLength, std::uint32_t& count,
                                   std::uint32_t& directoryOffset)
{
  // Without a usable end record, the headers are followed from the first byte: local headers with
  // their data, then the directory. 64 bits keep a damaged length from wrapping the position back
  // to an earlier one.
  std::uint64_t position = 0;
  std::uint8_t header[46];
  count = 0;
  bool inDirectory = false;
  while (position + 4 <= fileLength) {
    if (stream.ReadAt(static_cast<std::uint32_t>(position), header, 4) != 4) {
      return false;
    }
    const std::uint32_t signature = ReadLittle32(header);
    if (!inDirectory && signature == kZipLocalHeaderSignature) {
      if (stream.ReadAt(static_cast<std::uint32_t>(position), header, kZipLocalHeaderSize) != kZipLocalHeaderSize) {
        return false;
      }
      // Steps over header, data, name and extra field: 100 bytes of data and an 8-byte name
      // advance by 30 + 100 + 8 = 138.
      position += kZipLocalHeaderSize + std::uint64_t(ReadLittle32(header + 18)) + ReadLittle16(header + 26) +
                  ReadLittle16(header + 28);
    } else if (signature == kZipCentralHeaderSignature) {
      if (!inDirectory) {
        // This is a true file position, so the caller's shift stays 0.
        directoryOffset = static_cast<std::uint32_t>(position);
        inDirectory = true;
      }
      if (stream.ReadAt(static_cast<std::uint32_t>(position), header, 46) != 46) {
        return false;
      }
      // A directory entry is 46 fixed bytes, then its name, extra field and comment.
      position += 46 + std::uint64_t(ReadLittle16(header + 28)) + ReadLittle16(header + 30) + ReadLittle16(header + 32);
      ++count;
    } else if (inDirectory && IsEndSignature(signature)) {
      // Success needs at least one directory entry before the end record; a file holding only an
      // end record fails below.
      return true;
    } else {
      return false;
    }
  }
  // The data ran out before an end record confirmed the count.
  return false;
}

bool CZipArchive::ReadEntries(CStream& stream, std::uint32_t fileLength, std::uint32_t count,
                              std::uint32_t directoryOffset, std::uint32_t shift)
{
  // Added in 64 bits, so that a large offset cannot wrap to a small one and pass the test.
  const std::uint64_t start = std::uint64_t(directoryOffset) + shift;
  if (start > fileLength) {
    return false;
  }
  // The directory and what follows it, read at once and parsed with every
  // length checked against what was read.
  const std::uint32_t blockSize = fileLength - static_cast<std::uint32_t>(start);
  std::vector<std::uint8_t> block(blockSize);
  if (stream.ReadAt(static_cast<std::uint32_t>(start), block.data(), blockSize) != blockSize) {
    return false;
  }
  // A false count cannot reserve more entries than the block has room for.
  m_entries.reserve(std::min<std::uint32_t>(count, blockSize / 46));
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + 4 > block.size()) {
      return false;
    }
    const std::uint32_t signature = ReadLittle32(block.data() + at);
    // The directory may end before the count is reached; the entries read so far are kept.
    if (signature == kZipEndSignatureAlternative) {
      break;
    }
    if (signature != kZipCentralHeaderSignature || at + 46 > block.size()) {
      return false;
    }
    auto entry = std::make_unique<CZipEntry>();
    // The stored record leaves out the 4-byte signature, so its field offsets count from the byte
    // after it.
    std::memcpy(entry->record.bytes, block.data() + at + 4, kZipCentralRecordSize);
    const SZipDirectoryRecord& record = entry->record;
    const std::size_t nameLength = record.Get16(SZipDirectoryRecord::kNameLength);
    const std::size_t skipped = std::size_t(record.Get16(SZipDirectoryRecord::kExtraLength)) +
                                record.Get16(SZipDirectoryRecord::kCommentLength);
    // The fixed part was checked above; the name's length is known only now.
    if (at + 46 + nameLength > block.size()) {
      return false;
    }
    if (record.Get16(SZipDirectoryRecord::kMethod) != 0) {
      // Members are read as they are stored: a compressed one could only be
      // read wrong, so the archive is refused and the game goes on without it.
      LogContentProblem(m_fileName.c_str(), "has been created using compression. All zip files must be created "
                                            "with compression set to none; the archive is refused.");
      return false;
    }
    entry->storedName.assign(reinterpret_cast<const char*>(block.data() + at + 46), nameLength);
    // The prefixed name serves lookups and listings; storedName keeps the bytes that go back into
    // the file.
    entry->name = m_prefix + entry->storedName;
    // An archive behind other data (appended to the executable) has its offsets
    // counted from its own start.
    const std::uint64_t offset = std::uint64_t(entry->GetOffset()) + shift;
    if (offset + kZipLocalHeaderSize > fileLength) {
      return false;
    }
    // From here on the record holds a position in the whole file, and later code adds no shift.
    entry->record.Set32(SZipDirectoryRecord::kLocalOffset, static_cast<std::uint32_t>(offset));
    m_entries.push_back(std::move(entry));
    at += 46 + nameLength + skipped;
    // Something must follow the entry, be it another entry or the end record; a directory that
    // stops at the end of the file is refused.
    if (at + 4 > block.size()) {
      return false;
    }
    if (ReadLittle32(block.data() + at) == kZipEndSignature) {
      break;
    }
  }
  return true;
}

void CZipArchive::SortEntries()
{
  // The offset order makes the last element the member nearest the end of the file, which moving
  // entries and placing the directory rely on.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const auto& a, const auto& b) { return a->GetOffset() < b->GetOffset(); });
  // The index holds positions in m_entries, so it has to be rebuilt whenever that order changes.
  m_nameIndex.resize(m_entries.size());
  for (std::uint32_t i = 0; i < m_nameIndex.size(); ++i) {
    m_nameIndex[i] = i;
  }
  // FindEntry searches with the same comparison; a different order here would make it miss names.
  std::stable_sort(m_nameIndex.begin(), m_nameIndex.end(), [this](std::uint32_t a, std::uint32_t b) {
    return CompareFileNames(m_entries[a]->name.c_str(), m_entries[b]->name.c_str()) < 0;
  });
}

bool CZipArchive::ReadDirectory()
{
  // OpenMember, CanWrite and Enumerate already hold the lock when they come here through
  // EnsureDirectory, so the mutex must allow the same thread to lock it again.
  std::lock_guard lock(m_mutex);
  m_entries.clear();
  m_nameIndex.clear();
  m_file = std::make_unique<CFileHandle>();
  m_readLength = -1;
  bool good = m_file->Open(m_fileName.c_str(), m_openFlags | kOpenRead);
  if (good) {
    CStream& stream = *m_file->GetStream();
    const std::uint32_t fileLength = GetFileLength();
    std::uint32_t endPosition = 0, count = 0, directoryOffset = 0, directorySize = 0, shift = 0;
    m_endSignature = kZipEndSignature;
    bool found = FindEndRecord(stream, fileLength, endPosition, count, directoryOffset, directorySize);
    // An offset of all ones is the format's mark for a value that does not fit the field, so the
    // headers are walked instead.
    if (found && directoryOffset != 0xFFFFFFFFu) {
      if (std::uint64_t(directoryOffset) + directorySize > endPosition) {
        good = false; // the directory cannot lie where the end record says
      } else {
        // The directory ends where the end record begins. With the record at 5000, size 300 and
        // stated offset 1700, the directory really starts at 4700, so 3000 bytes lie before the
        // archive.
        shift = endPosition - directorySize - directoryOffset;
      }
    } else {
      found = WalkForDirectory(stream, fileLength, count, directoryOffset);
      good = found;
    }
    good = good && ReadEntries(stream, fileLength, count, directoryOffset, shift);
  }
  if (!good) {
    // A failed read leaves no entries behind, so lookups after it find nothing.
    m_file.reset();
    m_entries.clear();
    m_nameIndex.clear();
    m_open = false;
    return false;
  }
  m_open = true;
  SortEntries();
  // A lazy archive holds the file only while members are open.
  if (!m_keepOpen) {
    m_file->Close();
  }
  return true;
}

bool OpenZipArchive(CZipArchive& archive)
{
  return archive.ReadDirectory();
}

void CZipArchive::EnsureDirectory()
{
  // The order matters: a refused archive is not read again, so the problem is logged once.
  if (m_open || m_refused || ReadDirectory()) {
    return;
  }
  // A damaged archive found late (mounted lazily) lists nothing from then
  // on: its members are missing files, and the log says why once.
  m_refused = true;
  LogContentProblem(m_fileName.c_str(), "There is something wrong with this archive. It may be an empty archive; "
                                        "its members cannot be read.");
}

bool CZipArchive::CheckDirectory()
{
  EnsureDirectory();
  return !m_refused;
}

CZipEntry* CZipArchive::FindEntry(const char* name, int* lowerBound)
{
  // With an empty index hi starts at -1, and the search answers null with bound 0.
  int lo = 0;
  int hi = static_cast<int>(m_nameIndex.size()) - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    CZipEntry& entry = *m_entries[m_nameIndex[mid]];
    const int order = CompareFileNames(entry.name.c_str(), name);
    if (order == 0) {
      if (lowerBound != nullptr) {
        *lowerBound = mid;
      }
      return &entry;
    }
    // On a miss, lo ends at the first name greater than the one sought. Among "a/x", "b/x" and
    // "b/y", searching "b/" ends with lo at 1, where Enumerate starts its listing.
    if (order > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  if (lowerBound != nullptr) {
    *lowerBound = lo;
  }
  return nullptr;
}

CZipEntry* FindZipEntry(CZipArchive& archive, const char* name, int* lowerBound)
{
  return archive.FindEntry(name, lowerBound);
}

bool CZipArchive::FolderMatchesPrefix(const char* name) const
{
  const std::size_t folderLength = FolderPartLengthOf(name);
  // The prefix must lie within the name's folder part: under "maps/", "maps/a.txt" passes and
  // "maps" does not. An empty prefix lets every name pass.
  return folderLength >= m_prefix.size() && CompareFileNamesN(name, m_prefix.c_str(), m_prefix.size()) == 0;
}

bool CZipArchive::ReadLocalHeader(CZipEntry& entry)
{
  // The lengths stay right when the entry moves, because header and data move together.
  if (entry.localKnown) {
    return true;
  }
  if (m_file == nullptr || !m_file->IsOpen()) {
    return false;
  }
  std::uint8_t header[kZipLocalHeaderSize];
  if (m_file->GetStream()->ReadAt(entry.GetOffset(), header, sizeof(header)) != sizeof(header) ||
      ReadLittle32(header) != kZipLocalHeaderSignature) {
    return false;
  }
  // A stored member's two sizes are one length; when they differ, one of them
  // was damaged and neither can be trusted to say where the member ends.
  if (entry.GetSize() != entry.GetCompressedSize()) {
    return false;
  }
  // The local name and extra field may differ in length from the directory's, and the data starts
  // after the local ones.
  entry.localNameLength = ReadLittle16(header + 26);
  entry.localExtraLength = ReadLittle16(header + 28);
  // The member's data must lie inside the file.
  const std::uint64_t end = std::uint64_t(entry.GetOffset()) + kZipLocalHeaderSize + entry.localNameLength +
                            entry.localExtraLength + entry.GetSize();
  // The sum is made in 64 bits, so lengths that would overflow 32 bits still fail this test.
  if (end > GetFileLength()) {
    return false;
  }
  entry.localKnown = true;
  return true;
}

// ---------------------------------------------------------------------------
// Opening members

CStream* CZipArchive::OpenMember(const char* name, std::uint32_t flags)
{
  std::lock_guard lock(m_mutex);
  EnsureDirectory();
  // A refused or empty archive leaves here, before its file would be opened again.
  if (name == nullptr || name[0] == '\0' || m_entries.empty() || !FolderMatchesPrefix(name)) {
    return nullptr;
  }
  CZipEntry* entry = FindEntry(name, nullptr);
  // With kOpenListedOnly a member opens only if the last listing that reached it set its listed
  // mark.
  if (entry == nullptr || ((flags & kOpenListedOnly) != 0 && !entry->listed)) {
    return nullptr;
  }
  // Creating means rewriting an existing member; a name the archive does not hold has already
  // answered null.
  if ((flags & kOpenCreate) != 0) {
    return OpenForRewrite(*entry);
  }
  if (m_file == nullptr) {
    m_file = std::make_unique<CFileHandle>();
  }
  if (!m_file->IsOpen() && !m_file->Open(m_fileName.c_str(), m_openFlags | kOpenRead)) {
    return nullptr;
  }
  if (!ReadLocalHeader(*entry)) {
    // A damaged local header, sizes that disagree or data past the end of the
    // file: no such member.
    if (m_openMembers == 0 && !m_keepOpen) {
      m_file->Close();
    }
    return nullptr;
  }
  // The caller owns the stream, and deleting it also closes it.
  auto* stream = new CArchiveMemberStream(*this, *entry, flags);
  if (!stream->IsValid()) {
    delete stream;
    return nullptr;
  }
  return stream;
}

CStream* CZipArchive::OpenForRewrite(CZipEntry& entry)
{
  // Counted readers keep absolute file positions, which moving an entry would invalidate. The end
  // record counts entries in 16 bits, hence the limit of 65535.
  if (!m_writable || m_openMembers != 0 || m_entries.size() > 0xFFFF) {
    return nullptr;
  }
  if (m_file == nullptr) {
    m_file = std::make_unique<CFileHandle>();
  }
  // A handle that lost a write before starts afresh, so that only this
  // rewrite's writes decide what its Close answers.
  if (!m_file->IsOpen() || (m_file->GetOpenFlags() & kOpenWrite) == 0 || m_file->HasWriteFailed()) {
    m_file->Close();
    // The length cached for the previous handle must not outlive it.
    m_readLength = -1;
    if (!m_file->Open(m_fileName.c_str(), m_openFlags | kOpenRead | kOpenWrite)) {
      return nullptr;
    }
  }
  // Every entry that moves must have a sound local header.
  for (auto& other : m_entries) {
    // Moving relies on where each entry's data ends, which is known only with the local lengths.
    if (!ReadLocalHeader(*other)) {
      m_file->Close();
      return nullptr;
    }
  }
  CZipEntry* last = &entry;
  // The member must be last in the file, or its new data could run over the member behind it.
  if (&entry != m_entries.back().get()) {
    last = MoveEntryToEnd(entry);
    if (last == nullptr) {
      m_file->Close();
      return nullptr;
    }
  }
  std::uint16_t date = 0, time = 0;
  GetDosDateTimeNow(date, time);
  SZipDirectoryRecord& record = last->record;
  // The old contents are given up: the member starts at length 0 and grows with each write past
  // its end.
  record.Set32(SZipDirectoryRecord::kCompressedSize, 0);
  record.Set32(SZipDirectoryRecord::kSize, 0);
  record.Set16(SZipDirectoryRecord::kDate, date);
  record.Set16(SZipDirectoryRecord::kTime, time);
  record.Set32(SZipDirectoryRecord::kCrc, 0);
  record.Set16(SZipDirectoryRecord::kMethod, 0);
  record.Set16(SZipDirectoryRecord::kExtraLength, 0);
  // Sizes and CRC will stand in the local header itself, and nothing is written behind the data.
  record.Set16(SZipDirectoryRecord::kFlags, record.Get16(SZipDirectoryRecord::kFlags) & ~kDataDescriptorFlag);
  // The local header is written with the stored name and no extra field, so these lengths must
  // agree for the data to start right behind the name.
  last->localNameLength = record.Get16(SZipDirectoryRecord::kNameLength);
  last->localExtraLength = 0;
  // The stream's Close writes this header again; a failure here stays on the
  // handle and is reported then.
  WriteLocalHeader(*last);
  // Tells MemberClosed that the directory in the file no longer fits and has to be written.
  m_dirty = true;
  auto* stream = new CArchiveMemberStream(*this, *last, (kOpenCreate | kOpenWrite | kOpenRead));
  if (!stream->IsValid()) {
    // Deleting runs the stream's Close, which may enter MemberClosed and take the lock again.
    delete stream;
    return nullptr;
  }
  return stream;
}

CZipEntry* CZipArchive::MoveEntryToEnd(CZipEntry& entry)
{
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == &entry; });
  if (found == m_entries.end()) {
    return nullptr;
  }
  const std::size_t k = static_cast<std::size_t>(found - m_entries.begin());
  const std::size_t count = m_entries.size();
  if (k == count - 1) {
    return &entry;
  }
  const std::uint32_t start = entry.GetOffset();
  const std::uint32_t next = m_entries[k + 1]->GetOffset();
  const std::uint32_t end = m_entries.back()->GetDataEnd();
  // Closes the gap over the entry's old bytes. With entries at 0, 100 and 250 and the data ending
  // at 400, moving the second shifts the 150 bytes from 250 down to 100.
  if (next < start || end < next || !m_file->MoveBlock(start, next, end - next)) {
    return nullptr;
  }
  const std::uint32_t distance = next - start;
  for (std::size_t i = k + 1; i < count; ++i) {
    SZipDirectoryRecord& record = m_entries[i]->record;
    // The later entries slide down by the gap: in that example the one at 250 now lies at 100.
    record.Set32(SZipDirectoryRecord::kLocalOffset, record.Get32(SZipDirectoryRecord::kLocalOffset) - distance);
  }
  // The old last entry already has its new offset, so its end is the first free byte, 250 in the
  // example. The moved member's own bytes are not copied; the caller empties it.
  entry.record.Set32(SZipDirectoryRecord::kLocalOffset, m_entries.back()->GetDataEnd());
  // Puts the moved entry last again and rebuilds the name index; entry pointers stay valid, as
  // only their owners change places.
  SortEntries();
  return m_entries.back().get();
}

bool CZipArchive::WriteLocalHeader(CZipEntry& entry)
{
  const SZipDirectoryRecord& record = entry.record;
  std::uint8_t header[kZipLocalHeaderSize];
  WriteLittle32(header, kZipLocalHeaderSignature);
  // Record and header are both little-endian, so the fields are copied as bytes.
  std::memcpy(header + 4, record.bytes + SZipDirectoryRecord::kVersionNeeded, 2);
  std::memcpy(header + 6, record.bytes + SZipDirectoryRecord::kFlags, 2);
  std::memcpy(header + 8, record.bytes + SZipDirectoryRecord::kMethod, 2);
  std::memcpy(header + 10, record.bytes + SZipDirectoryRecord::kTime, 2);
  std::memcpy(header + 12, record.bytes + SZipDirectoryRecord::kDate, 2);
  std::memcpy(header + 14, record.bytes + SZipDirectoryRecord::kCrc, 4);
  std::memcpy(header + 18, record.bytes + SZipDirectoryRecord::kCompressedSize, 4);
  std::memcpy(header + 22, record.bytes + SZipDirectoryRecord::kSize, 4);
  std::memcpy(header + 26, record.bytes + SZipDirectoryRecord::kNameLength, 2);
  std::memcpy(header + 28, record.bytes + SZipDirectoryRecord::kExtraLength, 2);
  const auto nameLength = static_cast<std::uint32_t>(entry.storedName.size());
  // Called once before the data and once at Close; the name's length is the same both times, so
  // the second header covers the first without touching the data.
  return m_file->Seek(entry.GetOffset()) && m_file->Write(header, sizeof(header)) == sizeof(header) &&
         m_file->Write(entry.storedName.data(), nameLength) == nameLength;
}

bool CZipArchive::WriteDirectory()
{
  // The directory starts where the last member ends, over whatever the old directory left there.
  const std::uint32_t directoryStart = m_entries.empty() ? 0 : m_entries.back()->GetDataEnd();
  if (!m_file->Seek(directoryStart)) {
    return false;
  }
  std::vector<std::uint8_t> directory;
  for (const auto& entry : m_entries) {
    // Only names are written, so the record says the extra field and comment are empty.
    SZipDirectoryRecord record = entry->record;
    record.Set16(SZipDirectoryRecord::kExtraLength, 0);
    record.Set16(SZipDirectoryRecord::kCommentLength, 0);
    std::uint8_t signature[4];
    WriteLittle32(signature, kZipCentralHeaderSignature);
    directory.insert(directory.end(), signature, signature + 4);
    directory.insert(directory.end(), record.bytes, record.bytes + kZipCentralRecordSize);
    directory.insert(directory.end(), entry->storedName.begin(), entry->storedName.end());
  }
  const auto directorySize = static_cast<std::uint32_t>(directory.size());
  const bool directoryWritten = m_file->Write(directory.data(), directorySize) == directorySize;
  // WriteEndRecord stands first so that it runs, and cuts the file, even after a short directory
  // write.
  return WriteEndRecord(directoryStart) && directoryWritten;
}

bool CZipArchive::WriteEndRecord(std::uint32_t directoryStart)
{
  // The position behind the directory gives its size, so this must run straight after the
  // directory is written.
  const std::int32_t position = m_file->Tell();
  if (position < 0) {
    return false;
  }
  const std::uint32_t count = static_cast<std::uint32_t>(m_entries.size());
  std::uint8_t record[kZipEndRecordSize];
  // The signature the archive was read with is kept, including the alternative one.
  WriteLittle32(record, m_endSignature);
  WriteLittle16(record + 4, 0);
  WriteLittle16(record + 6, 0);
  // OpenForRewrite has refused archives whose count would not fit these 16 bits.
  WriteLittle16(record + 8, count);
  WriteLittle16(record + 10, count);
  // Size and offset are true file positions: a directory from 1000 to 1120 is recorded as 120
  // bytes at 1000, and reading it again gives a shift of 0.
  WriteLittle32(record + 12, static_cast<std::uint32_t>(position) - directoryStart);
  WriteLittle32(record + 16, directoryStart);
  WriteLittle16(record + 20, 0);
  // The comment length is 0, so this record has to be the last thing in the file.
  const bool recordWritten = m_file->Write(record, sizeof(record)) == sizeof(record);
  // Cutting the file also pushes the buffered bytes to the disk.
  return m_file->SetSize(static_cast<std::uint32_t>(position) + kZipEndRecordSize) && recordWritten;
}

bool CZipArchive::MemberClosed(CZipEntry& entry, bool sharedHandle, bool wrote)
{
  std::lock_guard lock(m_mutex);
  bool stored = true;
  if (sharedHandle) {
    // Matches the count taken in the stream's constructor; an extra decrement would close the
    // handle under another reader.
    --m_openMembers;
    // Only the rewriting member's close has its final size and CRC: a reader
    // of another member that closes first must not record the directory.
    if (wrote && m_dirty && m_file != nullptr && m_file->IsOpen() && (m_file->GetOpenFlags() & kOpenWrite) != 0) {
      // The handle was opened for this rewrite: any write of it that failed,
      // the moved entries and the member's data included, shows there.
      stored = WriteDirectory() && !m_file->HasWriteFailed();
      // Cleared even when writing failed: the failure is reported once, through this Close.
      m_dirty = false;
      // Readers still open keep the handle; it is closed with the last of them.
      if (m_openMembers == 0) {
        // Close stands first so that the handle is closed even when an earlier write failed.
        stored = m_file->Close() && stored;
      }
    }
    // Reached by the last reader; after a finished rewrite the handle is closed already and this
    // does nothing.
    if (m_openMembers == 0 && !m_keepOpen && m_file != nullptr && m_file->IsOpen()) {
      m_file->Close();
    }
  }
  entry.open = false;
  return stored;
}

bool CZipArchive::CanWrite(const char* name, bool& result)
{
  std::lock_guard lock(m_mutex);
  EnsureDirectory();
  // False means the name is not in this archive, and result is left as it was.
  if (name == nullptr || !FolderMatchesPrefix(name) || FindEntry(name, nullptr) == nullptr) {
    return false;
  }
  // A member is as writable as the archive file that holds it.
  result = m_writable && CanWriteFile(m_fileName.c_str(), m_openFlags);
  return true;
}

// ---------------------------------------------------------------------------
// Enumeration

void CZipArchive::Enumerate(CFoundFileCallback& callback, const CFileSearchSpec& spec)
{
  std::lock_guard lock(m_mutex);
  EnsureDirectory();
  const char* folder = spec.GetFolder();
  const std::size_t folderLength = std::strlen(folder);
  const char* prefix = spec.GetPrefix();
  for (int e = 0; e < spec.GetExtensionCount(); ++e) {
    // One of the two has to begin with the other. Folder "maps/" and prefix "maps/a/" agree in
    // their first 5 characters, so the archive's members lie below the searched folder.
    const std::size_t common = std::min(folderLength, m_prefix.size());
    if (CompareFileNamesN(folder, m_prefix.c_str(), common) != 0) {
      continue;
    }
    const char* extension = spec.GetExtension(e).GetText();
    int bound = 0;
    // Names that begin with the folder stand together in the index, so the walk starts at the
    // bound and stops at the first name outside.
    FindEntry(folder, &bound);
    for (std::size_t i = static_cast<std::size_t>(bound); i < m_nameIndex.size(); ++i) {
      CZipEntry& entry = *m_entries[m_nameIndex[i]];
      if (CompareFileNamesN(entry.name.c_str(), folder, folderLength) != 0) {
        break;
      }
      const char* rest = entry.name.c_str() + folderLength;
      if (!spec.ListsFolders()) {
        // An empty extension accepts every file.
        if (extension[0] != '\0' && !EndsWithNoCase(entry.name, extension)) {
          continue;
        }
        if (spec.GetMode() == kSearchSkipDashFolders && LiesInDashFolder(rest)) {
          continue;
        }
        // The callback runs inside the lock, and the entry is written after it returns, so a
        // callback must not close the archive.
        entry.listed = DispatchFoundFile(callback, entry.name.c_str(), entry.GetSize(),
                                         entry.record.Get16(SZipDirectoryRecord::kDate),
                                         entry.record.Get16(SZipDirectoryRecord::kTime));
        continue;
      }
      // Folders: each component of the entry's folder part below the searched folder.
      const std::size_t restFolderLength = FolderPartLengthOf(rest);
      std::size_t start = 0;
      // For rest "a/b/c.txt" the folder part is 4 long: the first round finds "a", the second
      // "a/b", and start 4 ends the loop. Folders shared by several entries are reported again for
      // each.
      while (start < restFolderLength) {
        std::size_t end = start;
        while (end < restFolderLength && rest[end] != '/') {
          ++end;
        }
        if (CompareFileNamesN(rest + start, prefix, std::strlen(prefix)) == 0) {
          const std::string folderName = entry.name.substr(0, folderLength + end);
          DispatchFoundFile(callback, folderName.c_str(), 0, 0, 0);
        }
        // kSearchFolderOnly stops after the first level. In the other mode a dash folder is itself
        // reported, but nothing below it.
        if (spec.GetMode() == kSearchFolderOnly || (spec.GetMode() == kSearchSkipDashFolders && rest[start] == '-')) {
          break;
        }
        start = end + 1;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// CArchiveMemberStream

CArchiveMemberStream::CArchiveMemberStream(CZipArchive& archive, CZipEntry& entry, std::uint32_t flags)
    : m_entry(&entry), m_archive(&archive), m_flags(flags)
{
  // A writer uses the shared handle even when its own is asked for, because MemberClosed writes
  // the directory through that handle.
  if ((flags & kOpenOwnArchiveHandle) != 0 && (flags & kOpenWrite) == 0) {
    m_ownHandle = true;
    m_ownFile = std::make_unique<CFileHandle>();
    m_ownFile->Open(archive.m_fileName.c_str(), archive.m_openFlags | kOpenRead);
    m_file = m_ownFile.get();
  } else {
    entry.open = true;
    m_file = archive.m_file.get();
    if (m_file != nullptr && !m_file->IsOpen()) {
      m_file->Open(archive.m_fileName.c_str(), archive.m_openFlags | kOpenRead);
    }
    if (m_file != nullptr && m_file->IsOpen()) {
      ++archive.m_openMembers;
      // Remembers that this stream was counted, so that Close gives the count back only if it was
      // taken.
      m_counted = true;
    }
  }
  // Positions inside the stream count from the start of the archive file; Seek and Tell convert to
  // the member's own.
  m_position = entry.GetDataStart();
  // A member being rewritten has no stored CRC to check against until it closes.
  m_checkCrc = (flags & kOpenWrite) == 0;
  m_crc = Crc32Init();
}

CArchiveMemberStream::~CArchiveMemberStream()
{
  // The result is lost here, so a writer that must know whether its data was stored has to call
  // Close itself.
  CArchiveMemberStream::Close();
}

std::uint32_t CArchiveMemberStream::Read(void* buffer, std::uint32_t n)
{
  if (m_entry == nullptr || !IsValid() || m_damaged) {
    return 0;
  }
  const std::uint64_t end = std::uint64_t(GetDataStart()) + GetEntrySize();
  if (m_position >= end) {
    return 0;
  }
  // Cuts the read at the member's end, so the next member's bytes are not handed out.
  n = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, end - m_position));
  const std::uint32_t got = m_file->GetStream()->ReadAt(m_position, buffer, n);
  // On a mismatch the position stays put and the read answers 0, although the buffer has been
  // filled.
  if (!CheckCrc(m_position - GetDataStart(), static_cast<const std::uint8_t*>(buffer), got)) {
    return 0;
  }
  m_position += got;
  return got;
}

bool CArchiveMemberStream::CheckCrc(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t n)
{
  // Only reads that continue the checked part from the member's start extend it;
  // a reader that seeks around is not checked.
  if (!m_checkCrc || offset > m_crcLength || std::uint64_t(offset) + n <= m_crcLength) {
    return true;
  }
  // The part already summed is passed over. With 100 bytes checked, a read of 80 at 60 skips 40,
  // sums the other 40 and brings the checked length to 140.
  const std::uint32_t skip = m_crcLength - offset;
  m_crc = Crc32Update(m_crc, bytes + skip, n - skip);
  m_crcLength = offset + n;
  // The sum can be compared only once it covers the whole member; earlier reads have been handed
  // out by then.
  if (m_crcLength < GetEntrySize() || Crc32Final(m_crc) == m_entry->record.Get32(SZipDirectoryRecord::kCrc)) {
    return true;
  }
  // The bytes are not what was stored. The read that would complete them fails,
  // and so does every later one, so that no caller takes them for the member.
  m_damaged = true;
  char note[512];
  std::snprintf(note, sizeof(note), "Damaged archive member %s in %s: its CRC-32 differs from the directory's",
                m_entry->storedName.c_str(), m_archive->GetFileName());
  LogFileAccessNote(note);
  LogContentProblem((std::string(m_archive->GetFileName()) + ";" + m_entry->storedName).c_str(),
                    "archive member damaged: its CRC-32 differs from the directory's");
  return false;
}

std::uint32_t CArchiveMemberStream::ReadAt(std::uint32_t position, void* buffer, std::uint32_t n)
{
  // Reads by position leave m_position and the running CRC alone, but fail once a mismatch has
  // been found.
  if (m_entry == nullptr || !IsValid() || m_damaged || position >= GetEntrySize()) {
    return 0;
  }
  n = std::min(n, GetEntrySize() - position);
  return m_file->GetStream()->ReadAt(GetDataStart() + position, buffer, n);
}

std::uint32_t CArchiveMemberStream::Write(const void* buffer, std::uint32_t n)
{
  if (m_entry == nullptr || !IsValid() || (m_flags & kOpenWrite) == 0) {
    return 0;
  }
  // Others may have moved the shared handle since the last write, so it is positioned again each
  // time.
  m_file->Seek(m_position);
  const std::uint32_t written = m_file->Write(buffer, n);
  m_position += written;
  // Only writing past the end changes the size: 30 bytes written at 90 in a member of 100 make it
  // 120. Both sizes are set, since a stored member's must agree.
  if (Tell() > GetSize()) {
    const auto size = static_cast<std::uint32_t>(Tell());
    m_entry->record.Set32(SZipDirectoryRecord::kSize, size);
    m_entry->record.Set32(SZipDirectoryRecord::kCompressedSize, size);
  }
  return written;
}

bool CArchiveMemberStream::SeekRelative(std::int32_t distance)
{
  if (m_entry == nullptr) {
    return false;
  }
  // Computed in 64 signed bits, so a step back past the start turns out too small instead of
  // wrapping.
  const std::int64_t target = std::int64_t(m_position) + distance;
  if (target < GetDataStart() || target >= std::int64_t(GetDataStart()) + GetEntrySize()) {
    return false;
  }
  m_position = static_cast<std::uint32_t>(target);
  return true;
}

bool CArchiveMemberStream::Seek(std::uint32_t position)
{
  // The end itself is allowed, so that a writer can append there; SeekRelative stops one byte
  // short of it.
  if (m_entry == nullptr || position > GetEntrySize()) {
    return false;
  }
  m_position = GetDataStart() + position;
  return true;
}

std::int32_t CArchiveMemberStream::Tell()
{
  // After Close there is no entry, and the answer is -1.
  return m_entry != nullptr ? static_cast<std::int32_t>(m_position - GetDataStart()) : -1;
}

std::int32_t CArchiveMemberStream::GetSize()
{
  return m_entry != nullptr ? static_cast<std::int32_t>(GetEntrySize()) : -1;
}

int CArchiveMemberStream::SetSize(std::uint32_t n)
{
  if (m_entry == nullptr || (m_flags & kOpenWrite) == 0) {
    return 0;
  }
  m_entry->record.Set32(SZipDirectoryRecord::kSize, n);
  m_entry->record.Set32(SZipDirectoryRecord::kCompressedSize, n);
  // Keeps the position inside the member after it was shortened.
  if (m_position > GetDataStart() + n) {
    m_position = GetDataStart() + n;
  }
  return 0;
}

bool CArchiveMemberStream::Close()
{
  // A second Close, such as the destructor's after an explicit one, does nothing and answers true.
  if (m_archive == nullptr) {
    return true;
  }
  const bool wrote = (m_flags & kOpenWrite) != 0;
  bool stored = true;
  if (wrote && m_entry != nullptr && IsValid()) {
    // The CRC is taken over the finished data and must be in the record before the header, and
    // then the directory, are written from it.
    m_entry->record.Set32(SZipDirectoryRecord::kCrc, Crc32OfStream(*this));
    stored = m_archive->WriteLocalHeader(*m_entry);
  }
  if (m_ownHandle) {
    m_ownFile.reset();
  } else if (m_counted) {
    // MemberClosed stands first, since the count has to go down even when the header could not be
    // written.
    stored = m_archive->MemberClosed(*m_entry, true, wrote) && stored;
  } else if (m_entry != nullptr) {
    m_entry->open = false;
  }
  // Marks the stream closed: reads, writes and seeks test m_entry and fail from now on.
  m_archive = nullptr;
  m_entry = nullptr;
  m_file = nullptr;
  return stored;
}
