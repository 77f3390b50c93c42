/*
 * Appends one uncompressed member to an existing ZIP archive in place. Open checks the end record,
 * keeps the old directory in memory and cuts the archive off where that directory began. The
 * stream calls then work on the member's bytes, with positions shifted past its header. Close
 * reads the data back for its CRC, rewrites the header and puts the directory and end record after
 * the data. Between the two the archive on disk has no directory, so an Open that succeeds needs
 * its Close.
 */
#include "core/ArchiveFileStream.h"

#include "core/Crc32.h"
#include "core/LittleEndian.h"
#include "core/ZipArchive.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// End record fields, counted from after the signature.
constexpr int kEndEntriesOnDisk = 4, kEndTotalEntries = 6, kEndDirectorySize = 8, kEndDirectoryOffset = 12,
              kEndCommentLength = 16;

} // namespace

CArchiveFileStream::~CArchiveFileStream()
{
  // A stream dropped while open still gets its directory written back here, though the result is
  // lost.
  CArchiveFileStream::Close();
}

bool CArchiveFileStream::Open(const char* archiveFileName, const char* memberName)
{
  if (archiveFileName == nullptr || memberName == nullptr || std::strlen(memberName) > kMaxPathLength ||
      memberName[0] == '\0') {
    return false;
  }
  m_memberName = memberName;
  if (!m_file.Open(archiveFileName, kOpenAsIs | kOpenRead | kOpenWrite)) {
    return false;
  }
  const std::int32_t fileLength = m_file.GetSize();
  std::uint8_t end[kZipEndRecordSize];
  // The end record is sought only in the last bytes of the file, so an archive with a trailing
  // comment is refused.
  bool good = fileLength >= std::int32_t(kZipEndRecordSize) &&
              m_file.GetStream()->ReadAt(fileLength - kZipEndRecordSize, end, sizeof(end)) == sizeof(end);
  const std::uint32_t signature = good ? ReadLittle32(end) : 0;
  good = good && (signature == kZipEndSignature || signature == kZipEndSignatureAlternative);
  if (good) {
    // The signature is left out, so the total entry count at byte 10 of the record is at 6 here.
    std::memcpy(m_endRecord, end + 4, sizeof(m_endRecord));
    const std::uint32_t directorySize = ReadLittle32(m_endRecord + kEndDirectorySize);
    // Both values come from the file; the test below adds them in 64 bits so that large ones
    // cannot wrap round and pass.
    const std::uint32_t directoryOffset = ReadLittle32(m_endRecord + kEndDirectoryOffset);
    // The directory must lie before the end record; the counts must leave room for one more.
    good = ReadLittle16(m_endRecord + kEndCommentLength) == 0 &&
           ReadLittle16(m_endRecord + kEndTotalEntries) < 0xFFFF &&
           std::uint64_t(directoryOffset) + directorySize <= std::uint64_t(fileLength) - kZipEndRecordSize;
    if (good) {
      // The old entries can be written back byte for byte, because the members they point to do
      // not move.
      m_savedDirectory.resize(directorySize);
      good = m_file.GetStream()->ReadAt(directoryOffset, m_savedDirectory.data(), directorySize) == directorySize;
      m_localHeaderOffset = directoryOffset;
    }
  }
  if (!good) {
    m_file.Close();
    m_savedDirectory.clear();
    return false;
  }
  // The member replaces everything from the old directory on: cut it off, so
  // that the member holds exactly the bytes written.
  if (!m_file.SetSize(m_localHeaderOffset)) {
    m_file.Close();
    m_savedDirectory.clear();
    return false;
  }
  // From here on the archive lacks its directory until Close writes it back,
  // so a failed header only makes Close report the failure.
  m_writeFailed = !WriteLocalHeader(0, 0);
  // With the old directory at 1000 and the name "a.txt", the header takes 30 + 5 bytes and the
  // data starts at 1035.
  m_dataStart = static_cast<std::uint32_t>(m_file.Tell());
  m_open = true;
  return true;
}

// Runs at Open with zeros to reserve the space and at Close with the true values. The name stays
// the same between them, so the second header has the same size and leaves the data untouched.
bool CArchiveFileStream::WriteLocalHeader(std::uint32_t crc, std::uint32_t length)
{
  std::uint8_t header[kZipLocalHeaderSize] = {};
  WriteLittle32(header, kZipLocalHeaderSignature);
  WriteLittle16(header + 4, 10);
  WriteLittle32(header + 14, crc);
  WriteLittle32(header + 18, length);
  WriteLittle32(header + 22, length);
  const auto nameLength = static_cast<std::uint32_t>(m_memberName.size());
  WriteLittle16(header + 26, nameLength);
  return m_file.Seek(m_localHeaderOffset) && m_file.Write(header, sizeof(header)) == sizeof(header) &&
         m_file.Write(m_memberName.data(), nameLength) == nameLength;
}

std::uint32_t CArchiveFileStream::Write(const void* buffer, std::uint32_t n)
{
  return m_open ? m_file.Write(buffer, n) : 0;
}

// While the stream is open the member is the last thing in the archive, so the end of the file is
// also the end of the member.
std::uint32_t CArchiveFileStream::Read(void* buffer, std::uint32_t n)
{
  return m_open ? m_file.Read(buffer, n) : 0;
}

std::uint32_t CArchiveFileStream::ReadAt(std::uint32_t position, void* buffer, std::uint32_t n)
{
  return m_open ? m_file.GetStream()->ReadAt(m_dataStart + position, buffer, n) : 0;
}

bool CArchiveFileStream::SeekRelative(std::int32_t distance)
{
  return m_open && m_file.SeekRelative(distance);
}

bool CArchiveFileStream::Seek(std::uint32_t position)
{
  return m_open && m_file.Seek(m_dataStart + position);
}

std::int32_t CArchiveFileStream::Tell()
{
  return m_open ? m_file.Tell() - static_cast<std::int32_t>(m_dataStart) : -1;
}

std::int32_t CArchiveFileStream::GetSize()
{
  return m_open ? m_file.GetSize() - static_cast<std::int32_t>(m_dataStart) : 0;
}

int CArchiveFileStream::SetSize(std::uint32_t n)
{
  if (m_open) {
    m_file.SetSize(m_dataStart + n);
  }
  return 0;
}

bool CArchiveFileStream::Close()
{
  bool stored = !m_writeFailed;
  // Close clears m_open, so a second call, such as the destructor's after an explicit one, writes
  // no second directory.
  if (m_open && m_file.IsOpen()) {
    const std::int32_t size = GetSize();
    const std::uint32_t length = size > 0 ? static_cast<std::uint32_t>(size) : 0;
    // CRC of the member's data, read in chunks.
    std::uint32_t crc = Crc32Init();
    // The buffer is 1 to 65536 bytes: 200000 bytes of data take three full chunks and one of 3392.
    std::vector<std::uint8_t> chunk(std::min<std::uint32_t>(std::max<std::uint32_t>(length, 1), 65536));
    std::uint32_t done = 0;
    while (done < length) {
      const std::uint32_t want = std::min<std::uint32_t>(length - done, static_cast<std::uint32_t>(chunk.size()));
      const std::uint32_t got = m_file.GetStream()->ReadAt(m_dataStart + done, chunk.data(), want);
      // Reading nothing would repeat this loop for ever; leaving with done below length makes
      // Close return false.
      if (got == 0) {
        break;
      }
      crc = Crc32Update(crc, chunk.data(), got);
      done += got;
    }
    // Data that cannot be read back has no true CRC: the member is not sound.
    stored = done == length && stored;
    // The call stands before && so that it runs even after a failure: without the directory the
    // older members would be lost too.
    stored = WriteDirectoryAndEnd(Crc32Final(crc), length) && stored;
  }
  stored = m_file.Close() && stored;
  m_savedDirectory.clear();
  m_open = false;
  m_writeFailed = false;
  return stored;
}

bool CArchiveFileStream::WriteDirectoryAndEnd(std::uint32_t crc, std::uint32_t length)
{
  bool stored = WriteLocalHeader(crc, length);
  const std::uint32_t directoryOffset = m_dataStart + length;
  // Rewriting the header left the file position at the start of the data, which the directory
  // would otherwise overwrite.
  stored = m_file.Seek(directoryOffset) && stored;
  const auto savedSize = static_cast<std::uint32_t>(m_savedDirectory.size());
  if (savedSize != 0) {
    stored = m_file.Write(m_savedDirectory.data(), savedSize) == savedSize && stored;
  }
  const std::uint32_t nameLength = static_cast<std::uint32_t>(m_memberName.size());
  std::uint8_t record[46] = {};
  WriteLittle32(record, kZipCentralHeaderSignature);
  WriteLittle16(record + 4, 42);
  WriteLittle16(record + 6, 10);
  WriteLittle32(record + 16, crc);
  WriteLittle32(record + 20, length);
  WriteLittle32(record + 24, length);
  WriteLittle16(record + 28, nameLength);
  WriteLittle32(record + 42, m_localHeaderOffset);
  stored = m_file.Write(record, sizeof(record)) == sizeof(record) && stored;
  stored = m_file.Write(m_memberName.data(), nameLength) == nameLength && stored;

  WriteLittle16(m_endRecord + kEndEntriesOnDisk, ReadLittle16(m_endRecord + kEndEntriesOnDisk) + 1u);
  WriteLittle16(m_endRecord + kEndTotalEntries, ReadLittle16(m_endRecord + kEndTotalEntries) + 1u);
  // For "a.txt" the directory grows by 46 + 5 = 51 bytes; with 100 bytes of data from 1035 it now
  // starts at 1135.
  WriteLittle32(m_endRecord + kEndDirectorySize, ReadLittle32(m_endRecord + kEndDirectorySize) + 46 + nameLength);
  WriteLittle32(m_endRecord + kEndDirectoryOffset, directoryOffset);
  std::uint8_t signature[4];
  // Open accepts this signature as well as the usual one, so the archive can be extended again.
  WriteLittle32(signature, kZipEndSignatureAlternative);
  stored = m_file.Write(signature, 4) == 4 && stored;
  stored = m_file.Write(m_endRecord, sizeof(m_endRecord)) == sizeof(m_endRecord) && stored;
  return stored;
}
