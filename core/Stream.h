#pragma once
// Byte streams: the interface every open file speaks, its disk kind over the
// runtime library's buffered files and its memory kind.
//
// Positions and lengths are 32-bit, as in every file format of the game.

#include <cstdint>
#include <cstdio>

class CStream
{
public:
  CStream() = default;
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;
  virtual ~CStream();

  // True only for a memory stream.
  virtual bool IsInMemory() const = 0;
  // Returns the bytes written.
  virtual std::uint32_t Write(const void* buffer, std::uint32_t n) = 0;
  // Returns the bytes read; fewer at the end of the data.
  virtual std::uint32_t Read(void* buffer, std::uint32_t n) = 0;
  virtual bool SeekRelative(std::int32_t distance) = 0;
  // Sets the position from the start.
  virtual bool Seek(std::uint32_t position) = 0;
  // The position, -1 when the stream has no data source.
  virtual std::int32_t Tell() = 0;
  virtual std::int32_t GetSize() = 0;
  // Makes the data exactly n bytes long; 0 on success (a memory stream ignores it).
  virtual int SetSize(std::uint32_t n) = 0;
  // Releases the data; the object stays and may be deleted. False when bytes
  // written earlier could not all be stored on the way out (a disk file's
  // buffer that did not reach the disk).
  virtual bool Close() = 0;
  // Asks that the coming Close store nothing of what was written: a stream
  // that replaces its file keeps the old one. Others have nothing to undo.
  virtual void DiscardWrites() {}
  // Whether a read stopped at damage rather than at the end of the data (an
  // archive member whose bytes fail their check): a short read is then an
  // error, not the end of the file.
  virtual bool HasReadFailed() const { return false; }
  // True only for a memory stream.
  virtual bool HoldsBuffer() const = 0;
  // Memory streams: the address of the next n bytes, then the position advances
  // by n; null when fewer than n bytes are left, and for other kinds.
  virtual std::uint8_t* GetPointer(std::uint32_t n) = 0;
  // Memory streams: the whole buffer (allocated with std::malloc), handed over
  // to the caller who frees it with std::free; the stream is then closed and
  // empty. Null for other kinds.
  virtual std::uint8_t* TakeBuffer() = 0;
  // Reads one text line ended by CR LF, CR or LF (the line end is not stored)
  // into the buffer; false when no whole line fits or none is left.
  virtual bool ReadLine(char* buffer, std::uint32_t capacity) = 0;
  // Reads n bytes at an absolute position without moving the stream, so that
  // several readers can share one open file from different threads.
  virtual std::uint32_t ReadAt(std::uint32_t position, void* buffer, std::uint32_t n);

  // The identifier under which a memory-stream path names this stream (0: none).
  std::uint32_t GetPathId() const { return m_pathId; }
  void SetPathId(std::uint32_t id) { m_pathId = id; }

private:
  std::uint32_t m_pathId = 0;
};

// A disk file through the runtime library's buffered file functions; also the
// common base whose line reader every kind inherits.
class CStdioStream : public CStream
{
public:
  CStdioStream() = default;
  // Takes the file; the stream closes it when it owns it.
  CStdioStream(std::FILE* file, bool ownsFile);
  ~CStdioStream() override;

  // Opens a disk path (already resolved) in a runtime-library mode ("rb", "r+b", "wb").
  bool OpenPath(const char* path, const char* mode);
  std::FILE* GetFile() const { return m_file; }

  bool IsInMemory() const override { return false; }
  std::uint32_t Write(const void* buffer, std::uint32_t n) override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  bool SeekRelative(std::int32_t distance) override;
  bool Seek(std::uint32_t position) override;
  std::int32_t Tell() override;
  std::int32_t GetSize() override;
  int SetSize(std::uint32_t n) override;
  bool Close() override;
  bool HoldsBuffer() const override { return false; }
  std::uint8_t* GetPointer(std::uint32_t) override { return nullptr; }
  std::uint8_t* TakeBuffer() override { return nullptr; }
  bool ReadLine(char* buffer, std::uint32_t capacity) override;
  std::uint32_t ReadAt(std::uint32_t position, void* buffer, std::uint32_t n) override;

private:
  enum class ELastAccess { None, Read, Write };
  // The runtime library needs a flush or seek between a write and a read.
  void SwitchAccess(ELastAccess next);

  std::FILE* m_file = nullptr;
  bool m_ownsFile = false;
  bool m_written = false;
  ELastAccess m_lastAccess = ELastAccess::None;
};

// A whole file (or any data) held in memory.
class CMemoryStream : public CStdioStream
{
public:
  CMemoryStream() = default;
  // Takes a block allocated with std::malloc holding n bytes.
  CMemoryStream(std::uint8_t* buffer, std::uint32_t n);
  ~CMemoryStream() override;

  bool IsInMemory() const override { return true; }
  std::uint32_t Write(const void* buffer, std::uint32_t n) override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  bool SeekRelative(std::int32_t distance) override;
  bool Seek(std::uint32_t position) override;
  std::int32_t Tell() override { return static_cast<std::int32_t>(m_position); }
  std::int32_t GetSize() override { return static_cast<std::int32_t>(m_size); }
  int SetSize(std::uint32_t) override { return 0; }
  bool Close() override;
  bool HoldsBuffer() const override { return true; }
  std::uint8_t* GetPointer(std::uint32_t n) override;
  std::uint8_t* TakeBuffer() override;
  bool ReadLine(char* buffer, std::uint32_t capacity) override;
  std::uint32_t ReadAt(std::uint32_t position, void* buffer, std::uint32_t n) override;

  // False when the sizes differ or either buffer is missing.
  bool ContentEquals(const CMemoryStream& other) const;
  // Replaces the content with a copy of the other stream's.
  void CopyFrom(const CMemoryStream& other);

  std::uint32_t GetCapacity() const { return m_capacity; }
  const std::uint8_t* GetData() const { return m_buffer; }

private:
  // Makes room for needed bytes: grows by half, at least by 4, at least to needed.
  void Grow(std::uint32_t needed);

  std::uint32_t m_position = 0;
  std::uint32_t m_size = 0;
  std::uint32_t m_capacity = 0;
  std::uint8_t* m_buffer = nullptr;
  bool m_ownsBuffer = false;
};

// Opens a file through the normal lookup (flags plus read) and reads it whole
// into a new memory stream; null when it does not open or cannot be read whole.
// The caller deletes it.
CMemoryStream* OpenMemoryStream(const char* name, std::uint32_t flags);

// The registry of live streams that memory-stream paths name by an opaque
// identifier (never by an address). A stream leaves it when it is destroyed.
// Registering a stream twice gives its existing identifier.
std::uint32_t RegisterStreamPath(CStream* stream);
// The live stream registered under the identifier, or null.
CStream* FindStreamByPathId(std::uint32_t id);
