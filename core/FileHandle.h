#pragma once
// CFileHandle: every content file the game reads and every file it writes is
// opened by name and a word of open flags, looked up in the mounted archives
// and on disk under the base folder. Names that begin with "~CFileBuf 0x" name
// a memory stream that already exists.

#include <cstdint>
#include <string>

class CStream;

// Open flags (may be combined).
// With write: a new file that replaces the old one (or is removed) only when
// Close finds every byte stored; see CReplacingFileStream.
constexpr std::uint32_t kOpenCreate = 0x1;
constexpr std::uint32_t kOpenWrite = 0x2; // without create: an existing file, for update
constexpr std::uint32_t kOpenRead = 0x4;
constexpr std::uint32_t kOpenOwnArchiveHandle = 0x10; // a member stream opens its own archive handle
constexpr std::uint32_t kOpenAsIs = 0x20;             // no base folder, no archives: a name the program built
constexpr std::uint32_t kOpenArchivesOnly = 0x40;
constexpr std::uint32_t kOpenAbsolute = 0x80; // set by Open for an absolute name
constexpr std::uint32_t kOpenMakeFolders = 0x100;
constexpr std::uint32_t kOpenInMemory = 0x200;    // the whole file is read into a memory stream
constexpr std::uint32_t kOpenListedOnly = 0x8000; // first archive pass: listed entries only

// Longest path the file layer accepts (the game's paths fit 256-byte buffers).
constexpr std::size_t kMaxPathLength = 255;

// Progress of CopyTo, between 0 and 1.
using FileCopyProgress = void (*)(float fraction);

class CFileHandle
{
public:
  CFileHandle() = default;
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;
  virtual ~CFileHandle();

  // Opens a name with the flags; an open handle is closed first. False leaves
  // the handle closed (a null or empty name leaves it as it was).
  bool Open(const char* name, std::uint32_t flags);
  // Takes the stream (the handle owns it from now on); false for null.
  bool AttachStream(CStream* stream, std::uint32_t flags);
  // Closes the handle. False when anything written since the open is not
  // stored whole: a write that took fewer bytes than asked, or a stream that
  // could not store what it still held.
  virtual bool Close();
  // Closes without storing what was written: a created disk file keeps the
  // file it was to replace (or none). For writers that find their data bad.
  void Discard();

  bool IsOpen() const { return m_stream != nullptr; }
  CStream* GetStream() const
  {
    WritePendingTabs();
    return m_stream;
  }
  // The name it was opened with; "Unknown file" for memory streams; "" when closed.
  const char* GetName() const { return m_name.c_str(); }
  // Names an open memory stream after the file its bytes came from, so that
  // a message about them says which file.
  void SetSourceName(const char* name)
  {
    if (m_stream != nullptr && name != nullptr) {
      m_name = name;
    }
  }
  std::uint32_t GetOpenFlags() const { return m_flags; }

  // Returns the bytes written; fewer than n marks the handle (HasWriteFailed).
  std::uint32_t Write(const void* buffer, std::uint32_t n);
  std::uint32_t Read(void* buffer, std::uint32_t n);
  bool Seek(std::uint32_t position);
  bool SeekRelative(std::int32_t distance);
  std::int32_t Tell();
  std::int32_t GetSize();
  // CStream::SetSize; false when it fails or the handle is closed.
  bool SetSize(std::uint32_t n);
  bool ReadLine(char* buffer, std::uint32_t capacity);

  // In-place reading: pointers into a memory stream instead of copies.
  // Null when the stream is not in memory or fewer than n bytes are left.
  std::uint8_t* ReadPointer(std::uint32_t n);
  // The whole buffer of a memory stream (free it with std::free); null otherwise.
  std::uint8_t* TakeBuffer();
  void SetInPlaceReading(bool inPlace) { m_inPlaceReading = inPlace; }
  bool IsInPlaceReading() const { return m_inPlaceReading; }
  std::uint32_t GetBytesHandedOut() const { return m_bytesInPlace; }

  // Whether a write since the open took fewer bytes than asked. Writes that
  // chain (below) are checked through this and Close.
  bool HasWriteFailed() const { return m_writeFailed; }
  // For writers that find their output misplaced (a seek back that failed):
  // the file then fails as a short write would, and replaces nothing.
  void NoteWriteFailure() { m_writeFailed = true; }
  // Whether a read stopped at damage (see CStream::HasReadFailed): readers in
  // chunks ask it when a read comes up short.
  bool HasReadFailed() const;

  // Typed data, little-endian. Writes chain; reads answer whether all bytes came
  // (the value is 0 otherwise).
  CFileHandle& WriteInt8(std::int8_t value);
  CFileHandle& WriteInt32(std::int32_t value);
  CFileHandle& WriteInt64(std::int64_t value);
  bool ReadInt8(std::int8_t& value);
  bool ReadInt32(std::int32_t& value);
  bool ReadInt64(std::int64_t& value);
  std::uint32_t PutByte(std::uint8_t value);
  // 32-bit length, then the characters without NUL.
  CFileHandle& WriteCountedString(const char* text);
  // Reads a counted string into a buffer of capacity bytes. False (and an empty
  // text) when the handle is closed, the length does not fit the buffer or is
  // longer than what is left of the stream.
  bool ReadCountedString(char* buffer, std::uint32_t capacity);
  // Frees *text (std::free) and reads a counted string into a new block
  // (std::malloc); false when closed or the length is longer than what is left.
  bool ReadNewString(char** text);

  // Text: WriteLine ends the line with CR LF and one tab per indentation level.
  CFileHandle& WriteText(const char* text);
  CFileHandle& WriteLine(const char* text);
  void Indent();
  void Unindent();
  std::uint32_t GetIndentation() const { return m_indentation; }

  // Moves a block toward the start of the stream; false for a move upward.
  bool MoveBlock(std::uint32_t destination, std::uint32_t source, std::uint32_t length);
  // Copies the whole stream into the other from position 0 of both; false when
  // a chunk is not read or written whole.
  bool CopyTo(CFileHandle& other, FileCopyProgress progress);
  bool ContentEquals(CFileHandle& other);

private:
  void ResetInPlaceState();
  // Closes and forgets the stream; false as Close.
  bool ReleaseStream();
  void NoteWritten(std::uint32_t written, std::uint32_t asked) const
  {
    if (written != asked)
      m_writeFailed = true;
  }
  // The indentation tabs that follow a line end are written when the next
  // operation reaches the stream, so that an Unindent right after a line takes
  // a tab back without seeking (a seek flushes a disk file's buffer).
  void WritePendingTabs() const
  {
    if (m_pendingTabs != 0)
      WritePendingTabsNow();
  }
  void WritePendingTabsNow() const;

  std::string m_name;
  CStream* m_stream = nullptr;
  std::uint32_t m_indentation = 0;
  mutable std::uint32_t m_pendingTabs = 0;
  mutable bool m_writeFailed = false;
  std::uint32_t m_flags = 0;
  std::uint32_t m_bytesInPlace = 0;
  bool m_inPlaceReading = false;
};

// The lookup behind CFileHandle::Open: archives and disk in the order the flags
// decide. Returns a new stream or null.
CStream* OpenStream(const char* name, std::uint32_t flags);

// The base folder under which names are looked up on disk ("." at start).
void SetBaseFolder(const char* folder);
const char* GetBaseFolder();

// Called at the start of every file open so a long run of loads keeps the
// loading animation moving. The layer game registers it; null by default.
using LoadingScreenTickFunction = void (*)();
void SetLoadingScreenTick(LoadingScreenTickFunction tick);
LoadingScreenTickFunction GetLoadingScreenTick();

// Whole files by name (looked up as by CFileHandle::Open).
bool ReadFileExact(const char* name, void* buffer, std::uint32_t size);
bool WriteFileWhole(const char* name, const void* buffer, std::uint32_t size);
// Whether a mounted archive holds a member of that name.
bool IsArchiveMember(const char* name);
// Deletes a disk file: the name as is with 0x20, else under the base folder.
bool RemoveFile(const char* name, std::uint32_t flags);
// Deletes the temporary a whole-file write of that name leaves when its
// process is killed (see CReplacingFileStream), if there is one.
void RemoveLeftoverTemporary(const char* name, std::uint32_t flags);
bool FileExists(const char* name, std::uint32_t flags);
bool CanWriteFile(const char* name, std::uint32_t flags);
// The first name the printf pattern gives for 0, 1, 2 ... that does not exist.
bool MakeNumberedFileName(char* buffer, std::size_t capacity, const char* pattern, std::uint32_t flags);
bool MakeNumberedFileNameIn(char* buffer, std::size_t capacity, const char* folder, const char* pattern,
                            const char* extension, std::uint32_t flags);
bool CopyFileByName(const char* source, std::uint32_t sourceFlags, const char* destination,
                    std::uint32_t destinationFlags, FileCopyProgress progress);

// Memory-stream paths: "~CFileBuf 0x" + 8 hexadecimal digits + '/' + name. The
// digits are an identifier in the registry of live streams (never an address).
std::string MakeMemoryStreamPath(CStream* stream, const char* name);
CStream* ParseMemoryStreamPath(const char* path);
void DeleteMemoryStreamPath(const char* path);

// Whether a name taken from content may be written or deleted: relative, no "..".
bool IsContainedName(const char* name);

// The section log of file accesses (closed unless opened).
// Opens (truncates) the log file at that path; false when it cannot be opened.
bool OpenFileAccessLog(const char* path);
void CloseFileAccessLog();
void BeginLogSection(const char* title);
void EndLogSection();
void LogFileAccessNote(const char* text);
int GetLogSectionDepth();
