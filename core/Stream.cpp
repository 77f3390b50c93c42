#include "core/Stream.h"

#include "core/FileHandle.h"
#include "platform/PlatformFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{

struct SStreamPathRegistry {
  std::mutex mutex;
  std::unordered_map<std::uint32_t, CStream*> streams;
  std::uint32_t nextId = 1;
};

// Never destroyed: static owners (the sound banks) free their streams at exit,
// after statics made later than them are gone.
SStreamPathRegistry& GetStreamPathRegistry()
{
  static auto* registry = new SStreamPathRegistry();
  return *registry;
}

} // namespace

std::uint32_t RegisterStreamPath(CStream* stream)
{
  if (stream == nullptr) {
    return 0;
  }
  SStreamPathRegistry& registry = GetStreamPathRegistry();
  std::lock_guard lock(registry.mutex);
  if (stream->GetPathId() != 0) {
    return stream->GetPathId();
  }
  std::uint32_t id = registry.nextId;
  // Skip 0 and identifiers still in use when the counter wraps.
  while (id == 0 || registry.streams.count(id) != 0) {
    ++id;
  }
  registry.nextId = id + 1;
  registry.streams[id] = stream;
  stream->SetPathId(id);
  return id;
}

CStream* FindStreamByPathId(std::uint32_t id)
{
  SStreamPathRegistry& registry = GetStreamPathRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.streams.find(id);
  return found == registry.streams.end() ? nullptr : found->second;
}

CStream::~CStream()
{
  if (m_pathId != 0) {
    SStreamPathRegistry& registry = GetStreamPathRegistry();
    std::lock_guard lock(registry.mutex);
    registry.streams.erase(m_pathId);
  }
}

std::uint32_t CStream::ReadAt(std::uint32_t position, void* buffer, std::uint32_t n)
{
  if (!Seek(position)) {
    return 0;
  }
  return Read(buffer, n);
}

// ---------------------------------------------------------------------------
// CStdioStream

CStdioStream::CStdioStream(std::FILE* file, bool ownsFile) : m_file(file), m_ownsFile(file != nullptr && ownsFile) {}

CStdioStream::~CStdioStream()
{
  CStdioStream::Close();
}

bool CStdioStream::OpenPath(const char* path, const char* mode)
{
  CStdioStream::Close();
  m_file = std::fopen(path, mode);
  m_ownsFile = m_file != nullptr;
  return m_file != nullptr;
}

void CStdioStream::SwitchAccess(ELastAccess next)
{
  if (m_lastAccess != ELastAccess::None && m_lastAccess != next) {
    std::fseek(m_file, 0, SEEK_CUR);
  }
  m_lastAccess = next;
}

std::uint32_t CStdioStream::Write(const void* buffer, std::uint32_t n)
{
  if (m_file == nullptr) {
    return 0;
  }
  SwitchAccess(ELastAccess::Write);
  m_written = true;
  return static_cast<std::uint32_t>(std::fwrite(buffer, 1, n, m_file));
}

std::uint32_t CStdioStream::Read(void* buffer, std::uint32_t n)
{
  if (m_file == nullptr) {
    return 0;
  }
  SwitchAccess(ELastAccess::Read);
  return static_cast<std::uint32_t>(std::fread(buffer, 1, n, m_file));
}

bool CStdioStream::SeekRelative(std::int32_t distance)
{
  if (m_file == nullptr) {
    return false;
  }
  m_lastAccess = ELastAccess::None;
  return std::fseek(m_file, distance, SEEK_CUR) == 0;
}

bool CStdioStream::Seek(std::uint32_t position)
{
  if (m_file == nullptr) {
    return false;
  }
  m_lastAccess = ELastAccess::None;
  return std::fseek(m_file, static_cast<long>(position), SEEK_SET) == 0;
}

std::int32_t CStdioStream::Tell()
{
  if (m_file == nullptr) {
    return -1;
  }
  return static_cast<std::int32_t>(std::ftell(m_file));
}

std::int32_t CStdioStream::GetSize()
{
  if (m_file == nullptr) {
    return 0;
  }
  const long remembered = std::ftell(m_file);
  std::fseek(m_file, 0, SEEK_END);
  const long length = std::ftell(m_file);
  std::fseek(m_file, remembered, SEEK_SET);
  m_lastAccess = ELastAccess::None;
  return static_cast<std::int32_t>(length);
}

int CStdioStream::SetSize(std::uint32_t n)
{
  if (m_file == nullptr) {
    return 0;
  }
  return SetPlatformFileLength(m_file, n) ? 0 : -1;
}

bool CStdioStream::Close()
{
  bool stored = true;
  if (m_file != nullptr && m_ownsFile) {
    stored = std::fclose(m_file) == 0;
  } else if (m_file != nullptr && m_written) {
    // A borrowed file stays open, but what was written must still reach it.
    stored = std::fflush(m_file) == 0;
  }
  m_file = nullptr;
  m_ownsFile = false;
  m_written = false;
  m_lastAccess = ELastAccess::None;
  return stored;
}

bool CStdioStream::ReadLine(char* buffer, std::uint32_t capacity)
{
  if (buffer == nullptr || capacity == 0) {
    return false;
  }
  const std::int32_t start = Tell();
  const std::uint32_t got = Read(buffer, capacity - 1);
  buffer[got] = '\0';
  // Files saved on any system reach the game: a line ends at CR LF, CR or LF.
  char* const lineEnd = std::strpbrk(buffer, "\r\n");
  if (lineEnd == nullptr) {
    if (start >= 0) {
      Seek(static_cast<std::uint32_t>(start));
    }
    return false;
  }
  const std::uint32_t offset = static_cast<std::uint32_t>(lineEnd - buffer);
  const std::uint32_t next = static_cast<std::uint32_t>(start) + offset + 1;
  bool lfFollows = false;
  if (*lineEnd == '\r' && offset + 1 < got) {
    lfFollows = lineEnd[1] == '\n';
  } else if (*lineEnd == '\r') {
    // The CR was the last byte read: its LF, if any, is still in the file, and
    // left there it would read as an empty line of its own.
    char following = 0;
    Seek(next);
    lfFollows = Read(&following, 1) == 1 && following == '\n';
  }
  *lineEnd = '\0';
  Seek(next + (lfFollows ? 1 : 0));
  return true;
}

std::uint32_t CStdioStream::ReadAt(std::uint32_t position, void* buffer, std::uint32_t n)
{
  if (m_file == nullptr) {
    return 0;
  }
  if (m_written) {
    // Bytes still in the runtime's buffer must reach the file before pread sees them.
    std::fflush(m_file);
  }
  return static_cast<std::uint32_t>(ReadPlatformFileAt(m_file, position, buffer, n));
}

// ---------------------------------------------------------------------------
// CMemoryStream

CMemoryStream::CMemoryStream(std::uint8_t* buffer, std::uint32_t n)
    : m_size(buffer != nullptr ? n : 0), m_capacity(buffer != nullptr ? n : 0), m_buffer(buffer),
      m_ownsBuffer(buffer != nullptr)
{
}

CMemoryStream::~CMemoryStream()
{
  CMemoryStream::Close();
}

void CMemoryStream::Grow(std::uint32_t needed)
{
  if (m_capacity >= needed || (m_buffer != nullptr && !m_ownsBuffer)) {
    return;
  }
  std::uint64_t capacity = std::max<std::uint64_t>(m_capacity + m_capacity / 2, std::uint64_t(m_capacity) + 4);
  capacity = std::min<std::uint64_t>(std::max<std::uint64_t>(capacity, needed), UINT32_MAX);
  auto* const block = static_cast<std::uint8_t*>(std::malloc(capacity));
  if (block == nullptr) {
    return;
  }
  if (m_size > 0) {
    std::memcpy(block, m_buffer, m_size);
  }
  std::free(m_buffer);
  m_buffer = block;
  m_capacity = static_cast<std::uint32_t>(capacity);
  m_ownsBuffer = true;
}

std::uint32_t CMemoryStream::Write(const void* buffer, std::uint32_t n)
{
  if (n == 0) {
    return 0;
  }
  // Appending within the capacity, as the recording frame does many times
  // a frame: no growth, no gap.
  if (m_position == m_size && n <= m_capacity - m_size) {
    std::memcpy(m_buffer + m_position, buffer, n);
    m_position += n;
    m_size = m_position;
    return n;
  }
  const std::uint64_t end = std::uint64_t(m_position) + n;
  if (end > UINT32_MAX) {
    return 0;
  }
  if (end > m_size) {
    Grow(static_cast<std::uint32_t>(end));
    if (m_capacity < end) {
      return 0;
    }
    // A write after a seek past the end leaves zeros in the gap, never old heap bytes.
    if (m_position > m_size) {
      std::memset(m_buffer + m_size, 0, m_position - m_size);
    }
    m_size = static_cast<std::uint32_t>(end);
  }
  std::memcpy(m_buffer + m_position, buffer, n);
  m_position += n;
  return n;
}

std::uint32_t CMemoryStream::Read(void* buffer, std::uint32_t n)
{
  if (m_position >= m_size || m_buffer == nullptr) {
    return 0;
  }
  const std::uint32_t count = std::min(n, m_size - m_position);
  std::memcpy(buffer, m_buffer + m_position, count);
  m_position += count;
  return count;
}

std::uint32_t CMemoryStream::ReadAt(std::uint32_t position, void* buffer, std::uint32_t n)
{
  if (position >= m_size || m_buffer == nullptr) {
    return 0;
  }
  const std::uint32_t count = std::min(n, m_size - position);
  std::memcpy(buffer, m_buffer + position, count);
  return count;
}

bool CMemoryStream::SeekRelative(std::int32_t distance)
{
  m_position += static_cast<std::uint32_t>(distance);
  return true;
}

bool CMemoryStream::Seek(std::uint32_t position)
{
  m_position = position;
  return true;
}

bool CMemoryStream::Close()
{
  if (m_ownsBuffer) {
    std::free(m_buffer);
  }
  m_buffer = nullptr;
  m_position = m_size = m_capacity = 0;
  m_ownsBuffer = false;
  return true;
}

std::uint8_t* CMemoryStream::GetPointer(std::uint32_t n)
{
  if (m_buffer == nullptr || m_position > m_size || n > m_size - m_position) {
    return nullptr;
  }
  std::uint8_t* const pointer = m_buffer + m_position;
  m_position += n;
  return pointer;
}

std::uint8_t* CMemoryStream::TakeBuffer()
{
  std::uint8_t* const buffer = m_buffer;
  m_buffer = nullptr;
  m_ownsBuffer = false;
  Close();
  return buffer;
}

bool CMemoryStream::ReadLine(char* buffer, std::uint32_t capacity)
{
  if (m_position >= m_size || m_buffer == nullptr || buffer == nullptr) {
    return false;
  }
  const std::uint8_t* const begin = m_buffer + m_position;
  const std::uint8_t* const end = m_buffer + m_size;
  // Lines are short: a scan of eight bytes at a time, bounded by the buffer,
  // beats memchr's set-up, and a line too long for the buffer stops it early.
  const std::uint8_t* const limit = begin + std::min<std::size_t>(static_cast<std::size_t>(end - begin), capacity);
  // A line ends at CR LF, CR or LF.
  const std::uint8_t* lineEnd = begin;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  while (limit - lineEnd >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, lineEnd, sizeof word);
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t lf = word ^ (kOnes * '\n');
    if ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs) {
      break;
    }
    lineEnd += 8;
  }
  while (lineEnd != limit && *lineEnd != '\r' && *lineEnd != '\n') {
    ++lineEnd;
  }
  const std::uint32_t length = static_cast<std::uint32_t>(lineEnd - begin);
  if (std::uint64_t(length) + 1 >= capacity) {
    return false;
  }
  std::memcpy(buffer, begin, length);
  buffer[length] = '\0';
  m_position += length;
  if (m_position < m_size && m_buffer[m_position] == '\r') {
    ++m_position;
  }
  if (m_position < m_size && m_buffer[m_position] == '\n') {
    ++m_position;
  }
  return true;
}

bool CMemoryStream::ContentEquals(const CMemoryStream& other) const
{
  if (m_size != other.m_size || m_buffer == nullptr || other.m_buffer == nullptr) {
    return false;
  }
  return m_size == 0 || std::memcmp(m_buffer, other.m_buffer, m_size) == 0;
}

void CMemoryStream::CopyFrom(const CMemoryStream& other)
{
  if (&other == this) {
    return;
  }
  m_position = 0;
  m_size = 0;
  Seek(0);
  if (other.m_buffer != nullptr && other.m_size > 0) {
    Write(other.m_buffer, other.m_size);
  }
}

CMemoryStream* OpenMemoryStream(const char* name, std::uint32_t flags)
{
  CFileHandle handle;
  if (!handle.Open(name, flags | kOpenRead)) {
    return nullptr;
  }
  const std::int32_t length = handle.GetSize();
  const std::uint32_t size = length > 0 ? static_cast<std::uint32_t>(length) : 0;
  // Not cleared first: a read that does not fill it gives no stream.
  auto* const buffer = static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (buffer == nullptr) {
    return nullptr;
  }
  // A read that comes up short (a failing disk, an archive member whose bytes
  // fail their CRC check) gives no stream rather than one padded with zeros.
  const std::uint32_t got = handle.Read(buffer, size);
  handle.Close();
  if (got != size) {
    std::free(buffer);
    return nullptr;
  }
  return new CMemoryStream(buffer, size);
}
