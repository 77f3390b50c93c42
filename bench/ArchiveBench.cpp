// Mounting a stored archive of 5,000 members and reading every member by name,
// beside libzip doing the same work on the same file.

#include "core/ArchiveTree.h"
#include "core/Stream.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kMembers = 5000;

// The archive on disk, the member names in reading order and the bytes the archive tree read from
// it, which serve as the reference for libzip.
struct SArchiveFixture {
  std::string path;
  std::vector<std::string> names;

  SArchiveFixture()
  {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel-archive-bench";
    std::filesystem::create_directories(folder);
    path = (folder / "Bench.zip").string();
    for (int i = 0; i < kMembers; ++i) {
      // Member 123 is "Folder23/Member123.txt". The script below builds its names by the same
      // rule, and the two must stay in step or the lookups fail.
      names.push_back("Folder" + std::to_string(i % 50) + "/Member" + std::to_string(i) + ".txt");
    }
    // Member i holds 200 + i % 1800 bytes, so sizes run from 200 to 1,999 and each member fits the
    // 4,096-byte buffers whole. Byte j is (i + j) % 251, which makes neighbouring members differ.
    // ZIP_STORED leaves the data uncompressed, so no inflating is timed.
    const std::string command =
        "python3 -c \"import zipfile\n"
        "z=zipfile.ZipFile('" +
        path +
        "','w',zipfile.ZIP_STORED)\n"
        "for i in range(" +
        std::to_string(kMembers) +
        "):\n"
        "  z.writestr('Folder%d/Member%d.txt' % (i % 50, i), bytes((i + j) % 251 for j in range(200 + i % 1800)))\n"
        "z.close()\"";
    // A file left by an earlier run is used as it is: after a change to the member count or the
    // script, it must be deleted to be built again.
    if (!std::filesystem::exists(path) && std::system(command.c_str()) != 0) {
      std::abort();
    }
    // Comes last because it needs the file and the names. It also aborts here, before any timing,
    // if a name does not open.
    ourBytes = ReadAllThroughTree();
  }

  // The first 4,096 bytes of every member, in order, through the archive tree.
  std::vector<char> ReadAllThroughTree() const
  {
    std::vector<char> bytes;
    std::vector<char> buffer(4096);
    CArchiveTree tree;
    tree.Mount(path.c_str(), true, false, "/", false, 0);
    for (const std::string& name : names) {
      std::unique_ptr<CStream> stream(tree.Open(name.c_str(), 0x4));
      if (!stream) {
        std::abort();
      }
      const std::uint32_t got = stream->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
      // Only the bytes just read are appended; the rest of the buffer may still hold an earlier,
      // longer member.
      bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    tree.UnmountAll();
    return bytes;
  }

  // Whether libzip, looking names up with the flags, reads the same bytes.
  bool CheckLibzipAgrees(zip_flags_t flags) const
  {
    std::vector<char> bytes;
    std::vector<char> buffer(4096);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
      return false;
    }
    bool good = true;
    for (const std::string& name : names) {
      zip_file_t* file = zip_fopen(archive, name.c_str(), flags);
      if (file == nullptr) {
        // Leaves the loop instead of returning, so that the archive is still closed below.
        good = false;
        break;
      }
      const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
      zip_fclose(file);
      if (got < 0) {
        good = false;
        break;
      }
      bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    zip_close(archive);
    // The members are joined without separators, so both sides must read them in the order of
    // names.
    return good && bytes == ourBytes;
  }

  std::vector<char> ourBytes;
};

const SArchiveFixture& GetFixture()
{
  // Built on the first call and shared by all the benchmarks, which keeps the script and the
  // reference pass out of the timed loops.
  static SArchiveFixture fixture;
  return fixture;
}

void BM_OurArchiveMountAndReadAll(benchmark::State& state)
{
  const SArchiveFixture& fixture = GetFixture();
  std::vector<char> buffer(4096);
  for (auto _ : state) {
    // A new tree in each iteration, so that mounting is timed along with the reads.
    CArchiveTree tree;
    tree.Mount(fixture.path.c_str(), true, false, "/", false, 0);
    std::uint64_t total = 0;
    for (const std::string& name : fixture.names) {
      std::unique_ptr<CStream> stream(tree.Open(name.c_str(), 0x4));
      total += stream->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    }
    // Makes the sum count as used, so the compiler cannot drop the work behind it.
    benchmark::DoNotOptimize(total);
    tree.UnmountAll();
  }
}
BENCHMARK(BM_OurArchiveMountAndReadAll)->Unit(benchmark::kMillisecond);

// libzip's work with the given lookup flags: ZIP_FL_NOCASE scans every name
// case-insensitively; ZIP_FL_ENC_RAW without it looks names up in its hash table.
void LibzipOpenAndReadAll(benchmark::State& state, zip_flags_t flags)
{
  const SArchiveFixture& fixture = GetFixture();
  std::vector<char> buffer(4096);
  // A full untimed pass with the same flags: if libzip reads other bytes, the benchmark reports an
  // error instead of a time.
  if (!fixture.CheckLibzipAgrees(flags)) {
    state.SkipWithError("libzip and the archive tree read different bytes");
    return;
  }
  for (auto _ : state) {
    int error = 0;
    // Opened again in each iteration, as the counterpart of mounting the tree.
    zip_t* archive = zip_open(fixture.path.c_str(), ZIP_RDONLY, &error);
    std::uint64_t total = 0;
    for (const std::string& name : fixture.names) {
      zip_file_t* file = zip_fopen(archive, name.c_str(), flags);
      total += static_cast<std::uint64_t>(zip_fread(file, buffer.data(), buffer.size()));
      zip_fclose(file);
    }
    benchmark::DoNotOptimize(total);
    zip_close(archive);
  }
}

void BM_LibzipOpenAndReadAll(benchmark::State& state)
{
  LibzipOpenAndReadAll(state, ZIP_FL_NOCASE);
}
BENCHMARK(BM_LibzipOpenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_LibzipHashedOpenAndReadAll(benchmark::State& state)
{
  // A case-sensitive lookup is enough here, since the names are spelled just as the script writes
  // them.
  LibzipOpenAndReadAll(state, ZIP_FL_ENC_RAW);
}
BENCHMARK(BM_LibzipHashedOpenAndReadAll)->Unit(benchmark::kMillisecond);

} // namespace
