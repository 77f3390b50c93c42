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

struct SArchiveFixture {
  std::string path;
  std::vector<std::string> names;

  SArchiveFixture()
  {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel-archive-bench";
    std::filesystem::create_directories(folder);
    path = (folder / "Bench.zip").string();
    for (int i = 0; i < kMembers; ++i) {
      names.push_back("Folder" + std::to_string(i % 50) + "/Member" + std::to_string(i) + ".txt");
    }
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
    if (!std::filesystem::exists(path) && std::system(command.c_str()) != 0) {
      std::abort();
    }
  }
};

const SArchiveFixture& GetFixture()
{
  static SArchiveFixture fixture;
  return fixture;
}

void BM_OurArchiveMountAndReadAll(benchmark::State& state)
{
  const SArchiveFixture& fixture = GetFixture();
  std::vector<char> buffer(4096);
  for (auto _ : state) {
    CArchiveTree tree;
    tree.Mount(fixture.path.c_str(), true, false, "/", false, 0);
    std::uint64_t total = 0;
    for (const std::string& name : fixture.names) {
      std::unique_ptr<CStream> stream(tree.Open(name.c_str(), 0x4));
      total += stream->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    }
    benchmark::DoNotOptimize(total);
    tree.UnmountAll();
  }
}
BENCHMARK(BM_OurArchiveMountAndReadAll)->Unit(benchmark::kMillisecond);

void BM_LibzipOpenAndReadAll(benchmark::State& state)
{
  const SArchiveFixture& fixture = GetFixture();
  std::vector<char> buffer(4096);
  for (auto _ : state) {
    int error = 0;
    zip_t* archive = zip_open(fixture.path.c_str(), ZIP_RDONLY, &error);
    std::uint64_t total = 0;
    for (const std::string& name : fixture.names) {
      zip_file_t* file = zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE);
      total += static_cast<std::uint64_t>(zip_fread(file, buffer.data(), buffer.size()));
      zip_fclose(file);
    }
    benchmark::DoNotOptimize(total);
    zip_close(archive);
  }
}
BENCHMARK(BM_LibzipOpenAndReadAll)->Unit(benchmark::kMillisecond);

} // namespace
