#pragma once
// Appends a new stored member to an archive file named directly ("archive;member"
// opened with create and write by a name the program built). The member's local
// header and data go where the central directory was; closing appends the old
// directory, a record for the new member and a new end record (signature
// 0x06055A51).

#include "core/FileHandle.h"
#include "core/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchiveFileStream : public CStdioStream
{
public:
  CArchiveFileStream() = default;
  ~CArchiveFileStream() override;

  bool Open(const char* archiveFileName, const char* memberName);

  std::uint32_t Write(const void* buffer, std::uint32_t n) override;
  std::uint32_t Read(void* buffer, std::uint32_t n) override;
  std::uint32_t ReadAt(std::uint32_t position, void* buffer, std::uint32_t n) override;
  bool SeekRelative(std::int32_t distance) override;
  bool Seek(std::uint32_t position) override;
  std::int32_t Tell() override;
  std::int32_t GetSize() override;
  int SetSize(std::uint32_t n) override;
  // Writes the member's header, the directory and the end record; false when
  // any of it, or any of the member's data, did not reach the archive.
  bool Close() override;
  bool ReadLine(char* buffer, std::uint32_t capacity) override { return CStdioStream::ReadLine(buffer, capacity); }

private:
  bool WriteLocalHeader(std::uint32_t crc, std::uint32_t length);
  bool WriteDirectoryAndEnd(std::uint32_t crc, std::uint32_t length);

  bool m_open = false;
  CFileHandle m_file;
  std::string m_memberName;
  std::vector<std::uint8_t> m_savedDirectory;
  std::uint8_t m_endRecord[18] = {};
  std::uint32_t m_localHeaderOffset = 0;
  std::uint32_t m_dataStart = 0;
  // A write to the archive failed before Close (the first header).
  bool m_writeFailed = false;
};
