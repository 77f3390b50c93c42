// Archives: the bytes are mounted lazily as a folder archive and one member
// asked for, then mounted as an archive at the root, and every member read
// whole through the file layer and in chunks of several sizes through its own
// stream, with seeks back and forth between the chunks.

#include "FuzzHarness.h"

#include "core/ArchiveTree.h"
#include "core/Crc32.h"
#include "core/FileHandle.h"
#include "core/LittleEndian.h"
#include "core/Stream.h"
#include "core/ZipArchive.h"

#include <memory>

namespace
{

struct SMember {
  std::string name;
  std::string content;
};

void Append16(std::string& bytes, std::uint16_t value)
{
  std::uint8_t field[2];
  WriteLittle16(field, value);
  bytes.append(reinterpret_cast<const char*>(field), 2);
}

void Append32(std::string& bytes, std::uint32_t value)
{
  std::uint8_t field[4];
  WriteLittle32(field, value);
  bytes.append(reinterpret_cast<const char*>(field), 4);
}

// A stored archive as the game's archive tools make them, optionally with a
// comment after the end record.
std::string MakeStoredArchive(const std::vector<SMember>& members, const std::string& comment)
{
  std::string bytes;
  std::string directory;
  for (const SMember& member : members) {
    const std::uint32_t crc = Crc32Final(Crc32Update(Crc32Init(), member.content.data(), member.content.size()));
    const auto offset = static_cast<std::uint32_t>(bytes.size());
    const auto size = static_cast<std::uint32_t>(member.content.size());
    const auto nameLength = static_cast<std::uint16_t>(member.name.size());
    Append32(bytes, kZipLocalHeaderSignature);
    for (std::uint16_t field : {10, 0, 0, 0, 0}) { // version, flags, method, time, date
      Append16(bytes, field);
    }
    Append32(bytes, crc);
    Append32(bytes, size);
    Append32(bytes, size);
    Append16(bytes, nameLength);
    Append16(bytes, 0);
    bytes += member.name + member.content;
    Append32(directory, kZipCentralHeaderSignature);
    for (std::uint16_t field : {20, 10, 0, 0, 0, 0}) { // made by, needed, flags, method, time, date
      Append16(directory, field);
    }
    Append32(directory, crc);
    Append32(directory, size);
    Append32(directory, size);
    for (std::uint16_t field : {nameLength, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}}) {
      Append16(directory, field);
    }
    Append32(directory, 0);
    Append32(directory, offset);
    directory += member.name;
  }
  const auto directoryStart = static_cast<std::uint32_t>(bytes.size());
  bytes += directory;
  Append32(bytes, kZipEndSignature);
  Append16(bytes, 0);
  Append16(bytes, 0);
  Append16(bytes, static_cast<std::uint16_t>(members.size()));
  Append16(bytes, static_cast<std::uint16_t>(members.size()));
  Append32(bytes, static_cast<std::uint32_t>(directory.size()));
  Append32(bytes, directoryStart);
  Append16(bytes, static_cast<std::uint16_t>(comment.size()));
  return bytes + comment;
}

std::vector<std::string> ArchiveSeeds()
{
  const std::string map = ReadDataFile("Levels/Tiny.qop");
  return {
      MakeStoredArchive({{"a.txt", "alpha"}, {"b/c.txt", "charlie"}}, ""),
      MakeStoredArchive({{"Levels/Tiny.qop", map}, {"Levels/", ""}, {"Empty.txt", ""}}, "a comment"),
      std::string("prefix bytes before the archive") + MakeStoredArchive({{"one.bin", std::string(300, '\x7F')}}, ""),
  };
}

void ReadInChunks(CStream& stream, std::uint32_t chunk)
{
  std::string buffer(chunk, '\0');
  while (stream.Read(buffer.data(), chunk) == chunk) {
  }
  stream.Seek(0);
  stream.SeekRelative(static_cast<std::int32_t>(chunk));
  stream.Read(buffer.data(), chunk);
  stream.ReadAt(1, buffer.data(), chunk);
}

} // namespace

TAVREL_FUZZ_TARGET(archive, &ArchiveSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Fuzz.zip", bytes);
  // A folder archive is mounted lazily: its directory is first read when a
  // member is asked for, and a damaged one then lists nothing.
  if (GetArchiveTree().Mount("Fuzz.zip", true, false, "Lazy/", true, 0)) {
    delete GetArchiveTree().Open("Lazy/a.txt", kOpenRead);
    GetArchiveTree().UnmountAll();
  }
  if (!GetArchiveTree().Mount("Fuzz.zip", true, false, "/", false, 0)) {
    return;
  }
  CZipArchive archive;
  if (!archive.Init("Fuzz.zip", false, "", false, kOpenRead)) {
    return;
  }
  for (int i = 0; i < archive.GetEntryCount(); ++i) {
    const std::string name = archive.GetEntry(i).name;
    CFileHandle whole;
    if (whole.Open(name.c_str(), kOpenRead | kOpenInMemory | kOpenArchivesOnly)) {
      std::string content(static_cast<std::size_t>(std::max(whole.GetSize(), 0)), '\0');
      whole.Read(content.data(), static_cast<std::uint32_t>(content.size()));
    }
    for (std::uint32_t chunk : {1u, 7u, 4096u}) {
      std::unique_ptr<CStream> stream(GetArchiveTree().Open(name.c_str(), kOpenRead));
      if (stream != nullptr) {
        ReadInChunks(*stream, chunk);
      }
    }
  }
}
