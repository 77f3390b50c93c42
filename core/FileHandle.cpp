/*
 * Finds named files on disk and in mounted archives and gives CFileHandle one stream to read or
 * write through. Open tells memory-stream paths, in-memory files and ordinary names apart;
 * ordinary names go to OpenStream, where the flags decide the order of search. The handle owns its
 * stream: closing deletes it, and the result of Close tells whether written data was stored. Text
 * output holds indentation tabs back until the next operation on the stream. Whole-file helpers
 * such as CopyFileByName build on the handle, while the base folder, access log and loading-screen
 * tick are shared by the whole program.
 */
#include "core/FileHandle.h"

#include "core/ArchiveFileStream.h"
#include "core/ArchiveTree.h"
#include "core/DiskFirstOpen.h"
#include "core/EngineState.h"
#include "core/PathResolver.h"
#include "core/Paths.h"
#include "core/ReplacingFileStream.h"
#include "core/Stream.h"
#include "core/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace
{

// Put before each disk name that is not opened "as is"; ResetFileAccess sets it back to the
// current folder.
char g_baseFolder[kMaxPathLength + 1] = ".";
LoadingScreenTickFunction g_loadingScreenTick = nullptr;
std::FILE* g_accessLog = nullptr;
int g_logSectionDepth = 0;

constexpr const char kMemoryStreamPrefix[] = "~CFileBuf 0x";
constexpr std::size_t kMemoryStreamPrefixLength = sizeof(kMemoryStreamPrefix) - 1;
constexpr const char kUnknownFileName[] = "Unknown file";

// base folder + name, or the name itself with "as is"; empty when too long.
std::string MakeDiskPath(const char* name, std::uint32_t flags)
{
  char path[kMaxPathLength + 1];
  // An "as is" name is only measured. The buffer is filled by JoinPath alone, so the return below
  // has to look at the flag again.
  const bool fits =
      (flags & kOpenAsIs) != 0 ? std::strlen(name) <= kMaxPathLength : JoinPath(path, sizeof(path), g_baseFolder, name);
  if (!fits) {
    return std::string();
  }
  return (flags & kOpenAsIs) != 0 ? std::string(name) : std::string(path);
}

// The disk file a name resolves to; empty when it is too long or a folder
// (the runtime library opens folders for reading too; they are no files).
std::string ResolveFilePath(const std::string& path)
{
  if (path.empty()) {
    return std::string();
  }
  std::string resolved = ResolveDiskPath(path);
  // With an error code the folder test does not throw, and a path that does not exist yet counts
  // as no folder, so new files still get their path.
  std::error_code error;
  return std::filesystem::is_directory(resolved, error) ? std::string() : resolved;
}

bool OpenDiskPath(CStdioStream& stream, const std::string& path, const char* mode)
{
  const std::string resolved = ResolveFilePath(path);
  return !resolved.empty() && stream.OpenPath(resolved.c_str(), mode);
}

bool OpenReplacingPath(CReplacingFileStream& stream, const std::string& path)
{
  const std::string resolved = ResolveFilePath(path);
  return !resolved.empty() && stream.OpenReplacing(resolved);
}

// A created file is written beside its target and replaces it on a good close.
CStream* TryCreateOnDisk(const char* name, std::uint32_t flags)
{
  auto* stream = new CReplacingFileStream;
  const std::string path = MakeDiskPath(name, flags);
  if (OpenReplacingPath(*stream, path)) {
    return stream;
  }
  // A second try follows only when the target does not exist and the caller asked for its folders
  // to be made.
  if (!path.empty() && !PathExists(path.c_str()) && (flags & kOpenMakeFolders) != 0) {
    // Keeps the last separator, so "save/a.dat" gives "save/". Without a separator find_last_of
    // returns npos, npos + 1 wraps to 0, and the empty folder skips the second try.
    const std::string folder = path.substr(0, std::min(path.size(), path.find_last_of("/\\") + 1));
    if (!folder.empty()) {
      CreateFolderPath(folder.c_str());
      if (OpenReplacingPath(*stream, path)) {
        return stream;
      }
    }
  }
  delete stream;
  return nullptr;
}

bool OpenExistingDiskStream(CStdioStream& stream, const char* name, std::uint32_t flags)
{
  // "r+b" keeps the content and fails on a missing file, so writing without kOpenCreate never
  // makes a new one.
  const char* mode = (flags & kOpenWrite) != 0 ? "r+b" : "rb";
  if ((flags & kOpenAsIs) == 0 && OpenDiskPath(stream, MakeDiskPath(name, flags), mode)) {
    return true;
  }
  // Reached for "as is" names, and as a fallback for other names that could not be opened below
  // the base folder.
  return std::strlen(name) <= kMaxPathLength && OpenDiskPath(stream, name, mode);
}

// Only create and write together make a new file; other combinations open an existing one. The
// caller owns the stream that comes back.
CStream* TryDisk(const char* name, std::uint32_t flags)
{
  if ((flags & kOpenCreate) != 0 && (flags & kOpenWrite) != 0) {
    return TryCreateOnDisk(name, flags);
  }
  auto* stream = new CStdioStream;
  if (OpenExistingDiskStream(*stream, name, flags)) {
    return stream;
  }
  delete stream;
  return nullptr;
}

bool ArchivesSearched(std::uint32_t flags)
{
  return (flags & kOpenAsIs) == 0 && AreArchivesMounted();
}

// Splits at the first semicolon: "pack;maps/a" opens "pack" with the member "maps/a". The name
// must contain a semicolon, which OpenStream has tested, since the result of strchr is used
// unchecked.
CStream* AppendArchiveMember(const char* name)
{
  char split[kMaxPathLength + 1];
  if (std::strlen(name) > kMaxPathLength) {
    return nullptr;
  }
  std::strcpy(split, name);
  char* const semicolon = std::strchr(split, ';');
  *semicolon = '\0';
  auto* stream = new CArchiveFileStream;
  if (stream->Open(split, semicolon + 1)) {
    return stream;
  }
  delete stream;
  return nullptr;
}

void WriteLogLine(const char* text)
{
  if (g_accessLog != nullptr && std::fprintf(g_accessLog, "*** %s ***\n", text) < 0) {
    // A log that cannot be written (a full disk) is given up, and said so once.
    std::fprintf(stderr, "The file access log could not be written; it is closed.\n");
    CloseFileAccessLog();
  }
}

} // namespace

// ---------------------------------------------------------------------------
// Lookup

void SetBaseFolder(const char* folder)
{
  // The text is copied, so the caller's string need not outlive the call. Null gives an empty
  // folder, and a longer text is cut to kMaxPathLength.
  std::snprintf(g_baseFolder, sizeof(g_baseFolder), "%s", folder != nullptr ? folder : "");
}

const char* GetBaseFolder()
{
  return g_baseFolder;
}

void SetLoadingScreenTick(LoadingScreenTickFunction tick)
{
  g_loadingScreenTick = tick;
}

LoadingScreenTickFunction GetLoadingScreenTick()
{
  return g_loadingScreenTick;
}

bool IsContainedName(const char* name)
{
  // The first character is tested before the second is read, so an empty name is not read past its
  // end. Drive names such as "c:x" are refused even when they are not absolute.
  if (name == nullptr || IsAbsolutePath(name) || (name[0] != '\0' && name[1] == ':')) {
    return false;
  }
  // No ".." component anywhere.
  const char* component = name;
  // Each separator, and the terminator, ends a component. "maps/../a" is refused at its second
  // separator although it would stay inside; "a..b" and "..." pass, as only a component of exactly
  // two dots counts.
  for (const char* p = name;; ++p) {
    if (*p == '\0' || IsPathSeparator(*p)) {
      if (p - component == 2 && component[0] == '.' && component[1] == '.') {
        return false;
      }
      if (*p == '\0') {
        return true;
      }
      component = p + 1;
    }
  }
}

// Returns a new stream that the caller owns, or null. The loading-screen tick runs before the
// search, so it is called for failed opens too.
CStream* OpenStream(const char* name, std::uint32_t flags)
{
  if (g_loadingScreenTick != nullptr) {
    g_loadingScreenTick();
  }
  const bool write = (flags & kOpenWrite) != 0;
  const bool create = (flags & kOpenCreate) != 0;
  if (write && create && std::strchr(name, ';') != nullptr) {
    // Appending to an archive named directly: only for names the program built.
    return (flags & kOpenAsIs) != 0 ? AppendArchiveMember(name) : nullptr;
  }
  // kOpenArchivesOnly wins when both flags are given.
  const bool diskFirst = (flags & kOpenDiskFirst) != 0 && (flags & kOpenArchivesOnly) == 0;
  // A created file goes to the archive tree first when archives are searched, then to disk;
  // kOpenDiskFirst leaves the tree out altogether.
  if (write && create) {
    if (ArchivesSearched(flags) && !diskFirst) {
      if (CStream* stream = GetArchiveTree().Open(name, flags)) {
        return stream;
      }
    }
    return (flags & kOpenArchivesOnly) == 0 ? TryDisk(name, flags) : nullptr;
  }
  // Writing without creating changes existing disk files only; the archive tree is not asked.
  if (write) {
    return (flags & kOpenArchivesOnly) == 0 ? TryDisk(name, flags) : nullptr;
  }
  if ((flags & kOpenRead) == 0) {
    return nullptr;
  }
  if (diskFirst) {
    if (CStream* stream = TryDisk(name, flags)) {
      return stream;
    }
  }
  // The tree is asked twice when reading. This first call adds kOpenListedOnly; the last one
  // leaves it out, so what the tree finds only without that flag ranks below a file on disk.
  if (ArchivesSearched(flags)) {
    if (CStream* stream = GetArchiveTree().Open(name, flags | kOpenListedOnly)) {
      return stream;
    }
  }
  if ((flags & kOpenArchivesOnly) == 0 && !diskFirst) {
    if (CStream* stream = TryDisk(name, flags)) {
      return stream;
    }
  }
  if (ArchivesSearched(flags)) {
    return GetArchiveTree().Open(name, flags);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// CFileHandle

CFileHandle::~CFileHandle()
{
  ReleaseStream();
}

void CFileHandle::ResetInPlaceState()
{
  m_inPlaceReading = false;
  m_bytesInPlace = 0;
}

void CFileHandle::WritePendingTabsNow() const
{
  static const char kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  std::uint32_t count = m_pendingTabs;
  m_pendingTabs = 0;
  // The tabs go straight to the stream, in pieces no longer than kTabs, because Write would first
  // flush pending tabs itself. Without a stream they are dropped.
  while (m_stream != nullptr && count > 0) {
    const std::uint32_t chunk = std::min<std::uint32_t>(count, sizeof kTabs - 1);
    NoteWritten(m_stream->Write(kTabs, chunk), chunk);
    count -= chunk;
  }
}

// Every way of letting a stream go ends here. With no stream open and no failed write the result
// is true.
bool CFileHandle::ReleaseStream()
{
  // Tabs wait for a next line; at the close there is none.
  m_pendingTabs = 0;
  bool stored = !m_writeFailed;
  if (m_stream != nullptr) {
    // Must come before the close, which would otherwise put the incomplete file in place of its
    // target.
    if (m_writeFailed) {
      m_stream->DiscardWrites();
    }
    // Close stands on the left of && so that it runs even when an earlier write has failed.
    stored = m_stream->Close() && stored;
    delete m_stream;
    m_stream = nullptr;
  }
  m_name.clear();
  m_writeFailed = false;
  return stored;
}

bool CFileHandle::Close()
{
  return ReleaseStream();
}

bool CFileHandle::HasReadFailed() const
{
  return m_stream != nullptr && m_stream->HasReadFailed();
}

// Gives up what was written: the stream is told to drop it before the close, whose result does not
// matter here.
void CFileHandle::Discard()
{
  if (m_stream != nullptr) {
    m_pendingTabs = 0;
    m_stream->DiscardWrites();
  }
  Close();
}

bool CFileHandle::Open(const char* name, std::uint32_t flags)
{
  ResetInPlaceState();
  // The path names a live stream, which this handle now owns and will delete. If the handle
  // already holds that very stream, closing first would destroy it, so Close is skipped.
  if (CStream* named = ParseMemoryStreamPath(name)) {
    if (named != m_stream) {
      Close();
    }
    m_writeFailed = false;
    m_stream = named;
    m_flags = flags;
    m_name = kUnknownFileName;
    return true;
  }
  if ((flags & kOpenInMemory) != 0) {
    // Runs before Close, while the handle's present stream is still open. If it fails, the handle
    // ends up closed all the same.
    CMemoryStream* stream = OpenMemoryStream(name, flags & ~kOpenInMemory);
    Close();
    m_flags = flags;
    if (stream == nullptr) {
      return false;
    }
    m_stream = stream;
    m_name = kUnknownFileName;
    return true;
  }
  // Fails before Close, so a stream that is already open stays open; the failures further down
  // leave the handle closed.
  if (name == nullptr || name[0] == '\0') {
    return false;
  }
  // Kept because the next step may add kOpenAsIs. The check on written names must go by what the
  // caller asked for, or "/x" would pass merely because of its leading separator.
  const std::uint32_t callerFlags = flags;
  if (std::strlen(name) >= 2 && (IsPathSeparator(name[0]) || name[1] == ':')) {
    flags |= kOpenAsIs | kOpenAbsolute;
  }
  Close();
  // A name the program did not build itself (no "as is") that is written must
  // stay under the game folder.
  if ((flags & kOpenWrite) != 0 && (callerFlags & kOpenAsIs) == 0 && !IsContainedName(name)) {
    return false;
  }
  CStream* stream = OpenStream(name, flags);
  m_flags = flags;
  if (stream == nullptr) {
    return false;
  }
  m_stream = stream;
  m_name = name;
  return true;
}

// Takes ownership of the stream. It must not be the one already held, since Close deletes that
// first. Null just leaves the handle closed.
bool CFileHandle::AttachStream(CStream* stream, std::uint32_t flags)
{
  Close();
  ResetInPlaceState();
  if (stream == nullptr) {
    return false;
  }
  m_stream = stream;
  m_flags = flags;
  m_name = kUnknownFileName;
  return true;
}

std::uint32_t CFileHandle::Write(const void* buffer, std::uint32_t n)
{
  // Tabs held back go out first, here and in the other stream operations, so that they land before
  // the new text and count in positions and sizes.
  WritePendingTabs();
  const std::uint32_t written = m_stream != nullptr ? m_stream->Write(buffer, n) : 0;
  NoteWritten(written, n);
  return written;
}

std::uint32_t CFileHandle::Read(void* buffer, std::uint32_t n)
{
  WritePendingTabs();
  return m_stream != nullptr ? m_stream->Read(buffer, n) : 0;
}

bool CFileHandle::Seek(std::uint32_t position)
{
  WritePendingTabs();
  return m_stream != nullptr && m_stream->Seek(position);
}

bool CFileHandle::SeekRelative(std::int32_t distance)
{
  WritePendingTabs();
  return m_stream != nullptr && m_stream->SeekRelative(distance);
}

std::int32_t CFileHandle::Tell()
{
  WritePendingTabs();
  return m_stream != nullptr ? m_stream->Tell() : -1;
}

std::int32_t CFileHandle::GetSize()
{
  WritePendingTabs();
  return m_stream != nullptr ? m_stream->GetSize() : 0;
}

bool CFileHandle::SetSize(std::uint32_t n)
{
  WritePendingTabs();
  // The stream answers 0 for success, which becomes true here.
  return m_stream != nullptr && m_stream->SetSize(n) == 0;
}

bool CFileHandle::ReadLine(char* buffer, std::uint32_t capacity)
{
  WritePendingTabs();
  return m_stream != nullptr && m_stream->ReadLine(buffer, capacity);
}

std::uint8_t* CFileHandle::ReadPointer(std::uint32_t n)
{
  WritePendingTabs();
  // Only a stream in memory can hand out its bytes without a copy; for others the result is null
  // and the caller has to use Read.
  if (m_stream == nullptr || !m_stream->IsInMemory()) {
    return nullptr;
  }
  std::uint8_t* const pointer = m_stream->GetPointer(n);
  if (pointer != nullptr) {
    m_bytesInPlace += n;
  }
  return pointer;
}

std::uint8_t* CFileHandle::TakeBuffer()
{
  WritePendingTabs();
  return m_stream != nullptr ? m_stream->TakeBuffer() : nullptr;
}

namespace
{

// Stores the low byte first whatever the byte order of the machine, so files are the same
// everywhere: 0x01020304 becomes 04 03 02 01.
template <typename T> void PutLittle(std::uint8_t* bytes, T value)
{
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  }
}

// Collected unsigned and narrowed at the end, which brings the sign back: four FF bytes read as
// int32 give -1.
template <typename T> T GetLittle(const std::uint8_t* bytes)
{
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value |= std::uint64_t(bytes[i]) << (8 * i);
  }
  return static_cast<T>(value);
}

template <typename T> bool ReadLittle(CFileHandle& handle, T& value)
{
  std::uint8_t bytes[sizeof(T)];
  // A short read sets the value to 0, so callers that ignore the result do not use an
  // uninitialised number.
  if (handle.Read(bytes, sizeof(T)) != sizeof(T)) {
    value = 0;
    return false;
  }
  value = GetLittle<T>(bytes);
  return true;
}

} // namespace

CFileHandle& CFileHandle::WriteInt8(std::int8_t value)
{
  Write(&value, 1);
  return *this;
}

CFileHandle& CFileHandle::WriteInt32(std::int32_t value)
{
  std::uint8_t bytes[4];
  PutLittle(bytes, static_cast<std::uint32_t>(value));
  Write(bytes, 4);
  return *this;
}

CFileHandle& CFileHandle::WriteInt64(std::int64_t value)
{
  std::uint8_t bytes[8];
  PutLittle(bytes, static_cast<std::uint64_t>(value));
  Write(bytes, 8);
  return *this;
}

bool CFileHandle::ReadInt8(std::int8_t& value)
{
  return ReadLittle(*this, value);
}

bool CFileHandle::ReadInt32(std::int32_t& value)
{
  return ReadLittle(*this, value);
}

bool CFileHandle::ReadInt64(std::int64_t& value)
{
  return ReadLittle(*this, value);
}

std::uint32_t CFileHandle::PutByte(std::uint8_t value)
{
  return Write(&value, 1);
}

// A 4-byte length, then the characters without a terminator: "abc" takes 7 bytes. Null is stored
// as length 0 and so reads back as an empty string.
CFileHandle& CFileHandle::WriteCountedString(const char* text)
{
  const std::uint32_t length = text != nullptr ? static_cast<std::uint32_t>(std::strlen(text)) : 0;
  WriteInt32(static_cast<std::int32_t>(length));
  if (length > 0) {
    Write(text, length);
  }
  return *this;
}

namespace
{

// The bytes left between the position and the end of the stream.
std::uint32_t BytesLeft(CFileHandle& handle)
{
  const std::int32_t size = handle.GetSize();
  const std::int32_t position = handle.Tell();
  // A failed Tell, which is -1, counts as nothing left.
  return size > position && position >= 0 ? static_cast<std::uint32_t>(size - position) : 0;
}

} // namespace

bool CFileHandle::ReadCountedString(char* buffer, std::uint32_t capacity)
{
  if (buffer != nullptr && capacity > 0) {
    buffer[0] = '\0';
  }
  std::int32_t length = 0;
  if (m_stream == nullptr || !ReadInt32(length)) {
    return false;
  }
  // Read as unsigned, a negative length becomes a huge one and is refused below. The sum is made
  // in 64 bits so that 0xFFFFFFFF + 1 does not wrap to 0. Five characters need a capacity of 6.
  const auto n = static_cast<std::uint32_t>(length);
  if (buffer == nullptr || std::uint64_t(n) + 1 > capacity || n > BytesLeft(*this)) {
    return false;
  }
  const std::uint32_t got = Read(buffer, n);
  buffer[got] = '\0';
  return got == n;
}

bool CFileHandle::ReadNewString(char** text)
{
  if (text == nullptr) {
    return false;
  }
  // The old text is freed, so the pointer must be null or come from malloc. The caller frees the
  // new text in the same way.
  std::free(*text);
  *text = nullptr;
  std::int32_t length = 0;
  if (m_stream == nullptr || !ReadInt32(length)) {
    return false;
  }
  const auto n = static_cast<std::uint32_t>(length);
  // Checked before the allocation, so a damaged length cannot ask for gigabytes.
  if (n > BytesLeft(*this)) {
    return false;
  }
  auto* const block = static_cast<char*>(std::malloc(std::size_t(n) + 1));
  if (block == nullptr) {
    return false;
  }
  const std::uint32_t got = Read(block, n);
  block[got] = '\0';
  *text = block;
  // After a short read the caller still gets the part that was read, and owns it, although the
  // result is false.
  return got == n;
}

CFileHandle& CFileHandle::WriteText(const char* text)
{
  if (text != nullptr) {
    Write(text, static_cast<std::uint32_t>(std::strlen(text)));
  }
  return *this;
}

CFileHandle& CFileHandle::WriteLine(const char* text)
{
  WriteText(text);
  Write("\r\n", 2);
  if (m_stream != nullptr) {
    // Set rather than added, and not written yet, so an Unindent before the next line can still
    // take one back. At depth 2, WriteLine then Unindent leaves one tab for the next line.
    m_pendingTabs = m_indentation;
  }
  return *this;
}

void CFileHandle::Indent()
{
  if (m_stream != nullptr) {
    ++m_pendingTabs;
  }
  ++m_indentation;
}

void CFileHandle::Unindent()
{
  if (m_indentation == 0) {
    return;
  }
  --m_indentation;
  // The tab to take back is usually one not yet written.
  if (m_pendingTabs > 0) {
    --m_pendingTabs;
  } else {
    // The tab is already in the stream, so the position steps back one byte and the next write
    // replaces it.
    SeekRelative(-1);
  }
}

// Closes a gap by moving bytes towards the start of the same file. The size does not change, so
// the old bytes behind the moved block remain.
bool CFileHandle::MoveBlock(std::uint32_t destination, std::uint32_t source, std::uint32_t length)
{
  if (m_stream == nullptr) {
    return false;
  }
  if (destination == source || length == 0) {
    return true;
  }
  // Chunks are copied from front to back, which works for overlapping ranges only when moving
  // down: each write lands on bytes that were already read.
  if (destination >= source) {
    return false;
  }
  std::vector<std::uint8_t> buffer(std::min<std::uint32_t>(length, 65536));
  while (length > 0) {
    const std::uint32_t chunk = std::min<std::uint32_t>(length, static_cast<std::uint32_t>(buffer.size()));
    if (!Seek(source) || Read(buffer.data(), chunk) != chunk) {
      return false;
    }
    if (!Seek(destination) || Write(buffer.data(), chunk) != chunk) {
      return false;
    }
    source += chunk;
    destination += chunk;
    length -= chunk;
  }
  return true;
}

// Copies the whole content from position 0, wherever the two handles stand. Neither handle is
// closed, so the caller decides between Close and Discard.
bool CFileHandle::CopyTo(CFileHandle& other, FileCopyProgress progress)
{
  if (m_stream == nullptr || other.m_stream == nullptr) {
    return false;
  }
  constexpr std::uint32_t kChunk = 524288;
  const std::int32_t size = GetSize();
  const std::uint32_t total = size > 0 ? static_cast<std::uint32_t>(size) : 0;
  Seek(0);
  other.Seek(0);
  if (progress != nullptr) {
    progress(0.0f);
  }
  std::vector<std::uint8_t> buffer(std::min(total, kChunk));
  std::uint32_t remaining = total;
  bool complete = true;
  while (remaining > 0) {
    if (progress != nullptr) {
      // Reports what is done before each chunk. A file of 1048576 bytes makes two chunks, so the
      // calls are 0, 0, 0.5 and 1; the final 1 also comes after a copy that stopped.
      progress(static_cast<float>(total - remaining) / static_cast<float>(total));
    }
    const std::uint32_t chunk = std::min(remaining, kChunk);
    if (Read(buffer.data(), chunk) != chunk || other.Write(buffer.data(), chunk) != chunk) {
      complete = false;
      break;
    }
    remaining -= chunk;
  }
  if (progress != nullptr) {
    progress(1.0f);
  }
  return complete && !HasReadFailed();
}

// Compares sizes first and then content in chunks. Both positions are moved, so callers that go on
// reading must seek again.
bool CFileHandle::ContentEquals(CFileHandle& other)
{
  if (m_stream == nullptr || other.m_stream == nullptr) {
    return false;
  }
  const std::int32_t size = GetSize();
  if (size != other.GetSize()) {
    return false;
  }
  Seek(0);
  other.Seek(0);
  constexpr std::uint32_t kChunk = 65536;
  std::vector<std::uint8_t> mine(kChunk), theirs(kChunk);
  std::uint32_t remaining = size > 0 ? static_cast<std::uint32_t>(size) : 0;
  while (remaining > 0) {
    const std::uint32_t chunk = std::min(remaining, kChunk);
    if (Read(mine.data(), chunk) != chunk || other.Read(theirs.data(), chunk) != chunk ||
        std::memcmp(mine.data(), theirs.data(), chunk) != 0) {
      return false;
    }
    remaining -= chunk;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Whole files

bool ReadFileExact(const char* name, void* buffer, std::uint32_t size)
{
  CFileHandle handle;
  if (!handle.Open(name, kOpenRead)) {
    return false;
  }
  // The size has to match exactly; a longer file fails as well, before anything is read into the
  // buffer.
  return handle.GetSize() == static_cast<std::int32_t>(size) && handle.Read(buffer, size) == size;
}

bool WriteFileWhole(const char* name, const void* buffer, std::uint32_t size)
{
  CFileHandle handle;
  if (!handle.Open(name, kOpenCreate | kOpenWrite)) {
    return false;
  }
  handle.Write(buffer, size);
  // The result comes from Close, since a created disk file takes the place of its target only
  // there.
  return handle.Close();
}

bool IsArchiveMember(const char* name)
{
  if (name == nullptr || !AreArchivesMounted()) {
    return false;
  }
  // The member is really opened, then deleted at the end of the scope. A file that exists only on
  // disk does not count.
  std::unique_ptr<CStream> member(GetArchiveTree().Open(name, kOpenRead));
  return member != nullptr;
}

// Works on disk files only; archive members are not touched. Names that are not "as is" must stay
// below the base folder, as for writing.
bool RemoveFile(const char* name, std::uint32_t flags)
{
  if (name == nullptr || name[0] == '\0') {
    return false;
  }
  if ((flags & kOpenAsIs) == 0 && !IsContainedName(name)) {
    return false;
  }
  const std::string path = MakeDiskPath(name, flags);
  return !path.empty() && std::remove(ResolveDiskPath(path).c_str()) == 0;
}

void RemoveLeftoverTemporary(const char* name, std::uint32_t flags)
{
  // Resolved as a write resolves its target, so that the name is the one the
  // killed write used.
  const std::string target = ResolveFilePath(MakeDiskPath(name, flags));
  if (!target.empty()) {
    std::error_code error;
    std::filesystem::remove(TemporaryPathFor(target), error);
  }
}

// Opens the file by the usual search, so archive members count and folders on disk do not.
bool FileExists(const char* name, std::uint32_t flags)
{
  CFileHandle handle;
  return handle.Open(name, kOpenRead | kOpenAbsolute | (flags & kOpenAsIs));
}

bool CanWriteFile(const char* name, std::uint32_t flags)
{
  bool result = false;
  // The return value tells whether the tree has an answer for this name; the answer itself is in
  // result. Without one the disk decides.
  if ((flags & kOpenAsIs) == 0 && AreArchivesMounted() && GetArchiveTree().CanWrite(name, result)) {
    return result;
  }
  if ((flags & kOpenAsIs) == 0 && !IsContainedName(name)) {
    return false;
  }
  const std::string path = MakeDiskPath(name, flags);
  return !path.empty() && CanWritePath(path.c_str());
}

bool MakeNumberedFileName(char* buffer, std::size_t capacity, const char* pattern, std::uint32_t flags)
{
  char full[kMaxPathLength + 1];
  const std::string searched = MakeDiskPath(pattern, flags);
  if (searched.empty() || !FindFreeNumberedName(full, sizeof(full), searched.c_str())) {
    if (capacity > 0) {
      buffer[0] = '\0';
    }
    return false;
  }
  // Length of the folder put in front for the search, cut off again so that the result has the
  // form of the pattern: "./shots/x" for "shots/x" gives 2.
  const std::size_t skip = searched.size() - std::strlen(pattern);
  // A name that does not fit the buffer is cut and reported as false.
  return std::snprintf(buffer, capacity, "%s", full + std::min(skip, std::strlen(full))) < int(capacity);
}

bool MakeNumberedFileNameIn(char* buffer, std::size_t capacity, const char* folder, const char* pattern,
                            const char* extension, std::uint32_t flags)
{
  std::string folderPart = folder != nullptr ? folder : "";
  if (!folderPart.empty() && !IsPathSeparator(folderPart.back())) {
    folderPart += '/';
  }
  const std::string fullPattern = folderPart + pattern + (extension != nullptr ? extension : "");
  char full[kMaxPathLength + 1];
  if (!MakeNumberedFileName(full, sizeof(full), fullPattern.c_str(), flags)) {
    if (capacity > 0) {
      buffer[0] = '\0';
    }
    return false;
  }
  // Keep only the numbered name: without the folder and the extension.
  std::string numbered = full + std::min(folderPart.size(), std::strlen(full));
  const std::size_t extensionLength = extension != nullptr ? std::strlen(extension) : 0;
  // With folder "shots" and extension ".bmp", "shots/pic07.bmp" loses 6 characters in front and 4
  // behind, leaving "pic07". The minimum keeps the unsigned subtraction from wrapping.
  numbered.resize(numbered.size() - std::min(extensionLength, numbered.size()));
  return std::snprintf(buffer, capacity, "%s", numbered.c_str()) < int(capacity);
}

bool CopyFileByName(const char* source, std::uint32_t sourceFlags, const char* destination,
                    std::uint32_t destinationFlags, FileCopyProgress progress)
{
  // The source is opened first, so a missing source never creates or replaces the destination.
  CFileHandle from;
  if (!from.Open(source, sourceFlags | kOpenRead)) {
    return false;
  }
  CFileHandle to;
  if (!to.Open(destination, destinationFlags | kOpenCreate | kOpenWrite)) {
    return false;
  }
  // A copy that stopped (a damaged source) must not replace the destination.
  if (!from.CopyTo(to, progress)) {
    to.Discard();
    return false;
  }
  return to.Close();
}

// ---------------------------------------------------------------------------
// Memory-stream paths

std::string MakeMemoryStreamPath(CStream* stream, const char* name)
{
  // The path carries a registered id, not an address. Its bytes go low byte first, 0x12345678 as
  // 78 56 34 12, and ParseMemoryStreamPath puts them together in that order, so the two must
  // change together.
  const std::uint32_t id = RegisterStreamPath(stream);
  const std::uint8_t bytes[4] = {std::uint8_t(id), std::uint8_t(id >> 8), std::uint8_t(id >> 16),
                                 std::uint8_t(id >> 24)};
  char digits[9];
  HexEncode(digits, bytes, 4);
  return std::string(kMemoryStreamPrefix) + digits + "/" + (name != nullptr ? name : "");
}

CStream* ParseMemoryStreamPath(const char* path)
{
  if (path == nullptr || std::strncmp(path, kMemoryStreamPrefix, kMemoryStreamPrefixLength) != 0) {
    return nullptr;
  }
  const char* digits = path + kMemoryStreamPrefixLength;
  if (std::strlen(digits) < 8) {
    return nullptr;
  }
  // All eight digits are checked before decoding; what follows them, the slash and the name, is
  // ignored. The cast is needed because isxdigit is undefined for negative characters.
  for (int i = 0; i < 8; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(digits[i])) == 0) {
      return nullptr;
    }
  }
  char hex[9];
  std::memcpy(hex, digits, 8);
  hex[8] = '\0';
  std::uint8_t bytes[4] = {};
  HexDecode(bytes, hex, 4);
  const std::uint32_t id = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                           std::uint32_t(bytes[3]) << 24;
  return id != 0 ? FindStreamByPathId(id) : nullptr;
}

// For paths that no CFileHandle has opened, since a handle deletes the stream itself. A path that
// leads to no stream does nothing.
void DeleteMemoryStreamPath(const char* path)
{
  delete ParseMemoryStreamPath(path);
}

// ---------------------------------------------------------------------------
// Section log

bool OpenFileAccessLog(const char* path)
{
  // An earlier log is closed first, and mode "w" empties a file that already exists.
  CloseFileAccessLog();
  g_accessLog = std::fopen(path, "w");
  return g_accessLog != nullptr;
}

void CloseFileAccessLog()
{
  if (g_accessLog != nullptr) {
    std::fclose(g_accessLog);
    g_accessLog = nullptr;
  }
}

void BeginLogSection(const char* title)
{
  WriteLogLine(title);
  ++g_logSectionDepth;
}

void EndLogSection()
{
  // Lowered before the text is chosen, so only the end of the outermost section gets the "all"
  // line. Each call needs its BeginLogSection; the depth is counted even while no log is open.
  --g_logSectionDepth;
  WriteLogLine(g_logSectionDepth == 0 ? "END of all active section" : "section done");
}

void LogFileAccessNote(const char* text)
{
  WriteLogLine(text);
}

int GetLogSectionDepth()
{
  return g_logSectionDepth;
}

namespace
{
void ResetFileAccess()
{
  CloseFileAccessLog();
  SetBaseFolder(".");
}

// Initialising this constant adds the reset at start-up; its value is not used.
const bool kFileAccessReset = AddEngineStateReset(&ResetFileAccess);
} // namespace
